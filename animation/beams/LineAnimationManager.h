#pragma once

#include "animation/BaseAnimationManager.h"
#include "animation/beams/LineAnimator.h"

namespace QM_AnimationSystem {

class LineDataCache;

/// Draws the beams of a battle, batched by name, and advances them once a frame. A beam's position
/// is its start point.
class LineAnimationManager final : public BaseAnimationManager<LineAnimator> {
public:
    static constexpr int InstancePerPackage = 32;

    LineAnimationManager();
    ~LineAnimationManager() override;

    void Init() override;
    Platform::Task ASyncLoadUnits(std::vector<std::string> unitNames) override;

    // Only the forms with a target apply the rotation.
    using AnimationManager::SpawnNewUnit;
    int SpawnNewUnit(std::string_view unitType, int unitNum, const Vector3& position,
                     const Quaternion& rotation, const Vector3& scale = Vector3(1)) override;
    int SpawnNewUnit(int unitTypeId, int unitNum, const Vector3& position,
                     const Quaternion& rotation, const Color& color);
    int SpawnNewUnit(std::string_view unitType, int unitNum, const Vector3& position,
                     const Quaternion& rotation, const Vector3& targetPos, float width);
    int SpawnNewUnit(int unitTypeId, int unitNum, const Vector3& position,
                     const Quaternion& rotation, const Vector3& targetPos, float width,
                     const Color& color = Color::White);

    using AnimationManager::UpdateUnitTransform;
    void UpdateUnitTransform(int unitId, const Vector3& curPosition, const Vector3& targetPosition);
    void UpdateUnitTarget(int unitId, const Vector3& targetPos);
    void UpdateLineWidth(int unitId, float width);

    void UpdateAllAnimator() override;
    std::unique_ptr<LineAnimator> CreateAnimator(std::string_view unitType, int id) override;

    const std::shared_ptr<Mesh>& QuadMesh() const;
    /// A package's worth of quads, for devices without instancing.
    const std::shared_ptr<Mesh>& MasterMesh();

protected:
    void OnUpdate() override;
    const std::vector<std::string>& TypeNames() const override { return m_prototypeNames; }

private:
    Platform::Task LoadMaterial(std::string name);

    // Both by type id.
    std::vector<std::string> m_prototypeNames;
    std::vector<std::unique_ptr<LineDataCache>> m_dataCachePool;

    std::shared_ptr<Mesh> m_masterMesh;
    bool m_useInstancing = true;
};

}  // namespace QM_AnimationSystem
