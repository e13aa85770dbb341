#pragma once

#include <memory>

#include "engine/data/SharedData.h"
#include "engine/simulation/SystemBases.h"
#include "engine/simulation/hooks/HostHooks.h"

namespace QM_AnimationSystem {
class GpuAnimationManager;
class LineAnimationManager;
class ParticleManager;
}  // namespace QM_AnimationSystem

namespace QELM::Engine {

namespace Presentation {
class SoundManager;
}

/// The parts of the scene that a battle works with. Any may be null; those given must outlive the
/// world's last update.
struct BattleScene {
    QM_AnimationSystem::GpuAnimationManager* GpuAnimationManager = nullptr;
    QM_AnimationSystem::ParticleManager* ParticleAnimationManager = nullptr;
    QM_AnimationSystem::LineAnimationManager* BeamAnimationManager = nullptr;
    Presentation::SoundManager* SoundManager = nullptr;
    HudHooks* UiManager = nullptr;
    CursorHooks* SelectionController = nullptr;
    CameraHooks* CameraController = nullptr;
};

/// How every system reaches the level's data, the scene and the world's random generator.
class SharedDataSystem final : public Platform::Ecs::System {
public:
    using Label = SimulationGroup;

    /// Called once, after the systems have fetched each other and before the first update.
    void Initialize(std::shared_ptr<Engine::SharedData> sharedData, const BattleScene& scene);

    Engine::SharedData& SharedData() const { return *m_sharedData; }

    /// The order of its draws is part of what makes a battle repeat.
    FRandom& Random() const { return *m_random; }

    // Null where the scene has none.
    QM_AnimationSystem::GpuAnimationManager* GpuAnimationManager() const {
        return m_scene.GpuAnimationManager;
    }
    QM_AnimationSystem::ParticleManager* ParticleAnimationManager() const {
        return m_scene.ParticleAnimationManager;
    }
    QM_AnimationSystem::LineAnimationManager* BeamAnimationManager() const {
        return m_scene.BeamAnimationManager;
    }
    Presentation::SoundManager* SoundManager() const { return m_scene.SoundManager; }

    // Where the scene has none, these do nothing.
    HudHooks& UiManager() const;
    CursorHooks& SelectionController() const;
    CameraHooks& CameraController() const;

private:
    void OnUpdate() override {}

    std::shared_ptr<Engine::SharedData> m_sharedData;
    BattleScene m_scene;
    std::unique_ptr<FRandom> m_random;
};

}  // namespace QELM::Engine
