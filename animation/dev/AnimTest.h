#pragma once

#include "animation/beams/LineAnimationManager.h"

namespace QM_AnimationSystem {

/// Tries out beams with the scene's beam manager. A left click or a touch spawns beams where it
/// meets a collider; the right button plays the last one again, and the middle one its next clip.
class AnimTest final : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<AnimTest>& table);

    /// The beams to load.
    std::vector<std::string> PrefabNames;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void ReadMouse();
    void ReadTouches();
    void SpawnOneOfEach(const Vector3& position);

    Platform::Handle<LineAnimationManager> m_manager;
    int m_unitId = 0;
    int m_clipId = 0;
};

}  // namespace QM_AnimationSystem
