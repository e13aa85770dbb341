#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationModelCollection.h"
#include "engine/components/ActorTypes.h"
#include "game/shell/Names.h"
#include "platform/ui/widgets/Label.h"

namespace QM_AnimationSystem {
class AnimationManager;
class GpuAnimationManager;
class LineAnimationManager;
class ParticleManager;
}  // namespace QM_AnimationSystem

namespace QELM::Engine {
class SharedData;
struct ActorInfo;
namespace Presentation {
class SoundManager;
}
}  // namespace QELM::Engine

namespace QELM::TarnWick {

/// Plays, side by side, every clip, effect and sound whose end some actor waits for, and lists
/// those still playing. What is on the list once all has gone quiet would leave its actor waiting
/// for ever; the list is then written to a file.
class AnimationFinishTest final : public Component {
public:
    static constexpr const char* Level = "Campaign/World02/Level01";
    /// In the working folder.
    static constexpr const char* OutputFile = "output.animationfinishtest.txt";

    struct Animation {
        bool operator==(const Animation&) const = default;
        size_t GetHashCode() const;

        Engine::ActorResourceType Type = Engine::ActorResourceType::None;
        std::string Name;
        int ClipId = 0;
    };

    struct Animator {
        AnimationFinishTest::Animation Animation;
        const Engine::ActorInfo* Actor = nullptr;
        int InstanceId = 0;
        Platform::Vector3 Position{0};
    };

    static void Describe(FieldTable<AnimationFinishTest>& table);

    /// The next free cell of the ground, which is filled one diagonal after another.
    Platform::Vector3 NextPosition();

protected:
    void OnStart() override { StartTask(Run()); }
    void OnUpdate() override;

private:
    Task Run();
    Task LoadResources();
    std::vector<Animator> CollectAwaited() const;

    /// False, and logged, when the resource is not loaded.
    bool StartAnimation(Animator& animator);
    bool StartSound(Animator& animator);

    /// Keeps the instance in its place, and removes it once it has finished.
    bool RemoveIfFinished(const Animator& animator) const;
    void Place(const Animator& animator) const;
    QM_AnimationSystem::AnimationManager& ManagerOf(const Animation& animation) const;

    void UpdateText();
    void CountDown();
    void ShowCountDown() const;

    std::shared_ptr<QM_AnimationSystem::AnimationModelCollection> m_resources;
    Handle<Ui::Label> m_text;
    Handle<Ui::Label> m_countDownText;
    /// Seconds of quiet before the file is written.
    float m_outputCountDownLimit = 10;

    Handle<QM_AnimationSystem::GpuAnimationManager> m_gpuAnimationManager;
    Handle<QM_AnimationSystem::ParticleManager> m_particleAnimationManager;
    Handle<QM_AnimationSystem::LineAnimationManager> m_beamAnimationManager;
    Handle<Engine::Presentation::SoundManager> m_soundManager;
    std::shared_ptr<const Engine::SharedData> m_gameData;

    std::vector<Animator> m_animators;
    int m_dia = 0;
    int m_x = 0;
    size_t m_lastCount = 0;
    float m_outputCountDown = 0;
};

}  // namespace QELM::TarnWick
