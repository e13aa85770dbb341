#pragma once

#include <array>
#include <map>
#include <memory>

#include "animation/AnimationManager.h"
#include "platform/scene/SceneObject.h"

namespace QM_AnimationSystem {

class MiscManager;
class ParticleSystemManager;
class SequenceImageManager;
class TrailManager;
struct AnimationModelCollection;

/// As the resource collection numbers them.
enum class ParticleType { Flipbook = 0, ParticleSystem = 1, Trail = 2, Misc = 3 };

/// The one front for all effects of a battle. It holds none itself, but a sub-manager for each
/// ParticleType; a unit id is four times the sub-manager's, plus the type.
class ParticleManager final : public Platform::Component, public AnimationManager {
public:
    ParticleManager();
    ~ParticleManager() override;

    /// Forgets the type ids. Sub-managers that exist stay as they are, with their effects.
    void Init() override;

    /// The names are those of the resource collection, which says what type each is.
    Platform::Task ASyncLoadUnits(std::vector<std::string> unitNames) override;

    /// Runs ASyncLoadUnits as a task of the manager itself.
    void StartLoadingLevelUnits(std::vector<std::string> unitNames);
    bool HasFinishedLoading() const { return m_finishLoading; }

    using AnimationManager::SpawnNewUnit;
    int SpawnNewUnit(std::string_view unitType, int unitNum, const Vector3& position,
                     const Quaternion& rotation, const Vector3& scale = Vector3(1)) override;

    void RemoveUnit(int unitId) override;
    int UnitCount() const override;
    BaseAnimator* FindAnimator(int unitId) const override;

    // Null until the first Init.
    std::unique_ptr<SequenceImageManager> SiManager;
    std::unique_ptr<ParticleSystemManager> PsManager;
    std::unique_ptr<TrailManager> TlManager;
    std::unique_ptr<QM_AnimationSystem::MiscManager> MiscManager;

    /// Null until the load.
    std::shared_ptr<const QM_AnimationSystem::AnimationModelCollection> AnimationModelCollection;

protected:
    // On waking and not on starting, which may come after a load has begun and would undo it.
    void OnWake() override { Init(); }
    void OnUpdate() override;
    void OnDestroy() override;
    const std::vector<std::string>& TypeNames() const override { return m_unitNames; }

private:
    static constexpr int TypeCount = 4;
    using NamesByType = std::array<std::vector<std::string>, TypeCount>;

    /// Null for a number that is no ParticleType.
    AnimationManager* SubManager(int type) const;

    NamesByType RegisterNames(const std::vector<std::string>& unitNames);
    void ForgetNamesWithoutPool();

    std::vector<std::string> m_unitNames;
    std::map<std::string, int, std::less<>> m_unitTypes;
    bool m_finishLoading = false;
};

}  // namespace QM_AnimationSystem
