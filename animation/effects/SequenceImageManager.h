#pragma once

#include "animation/AnimatorOwner.h"
#include "animation/effects/SequenceImageAnimator.h"
#include "animation/effects/SequenceImageDataCache.h"

namespace QM_AnimationSystem {

/// The effect facade's flipbooks. They have no scene objects: it advances them and draws them
/// itself, batched by name.
class SequenceImageManager final : public AnimatorOwner<SequenceImageAnimator> {
public:
    static constexpr int InstancePerPackage = 100;

    void Init() override;
    void Start() { Init(); }

    /// Lets go of the materials.
    void Clear();

    Platform::Task ASyncLoadUnits(std::vector<std::string> unitNames) override;

    /// Does not apply the rotation. A name that was not loaded gives a flipbook that is not drawn.
    using AnimationManager::SpawnNewUnit;
    int SpawnNewUnit(std::string_view unitType, int unitNum, const Vector3& position,
                     const Quaternion& rotation, const Vector3& scale = Vector3(1)) override;

    /// The three below, in their order.
    void Update();
    void UpdateAllAnimator() override;
    void CollectData();
    void Render();

    std::unique_ptr<SequenceImageAnimator> CreateAnimator(std::string_view unitType,
                                                          int id) override;

    const std::shared_ptr<Mesh>& QuadMesh() const;
    /// A package's worth of quads, for devices without instancing.
    const std::shared_ptr<Mesh>& MasterMesh();

protected:
    const std::vector<std::string>& TypeNames() const override { return m_prototypeNames; }

private:
    void AddDataCache(const std::string& unitName, std::shared_ptr<Material> material);
    void CollectDataFromAnimator(const SequenceImageAnimator& siAnimator);

    // Both by type id.
    std::vector<std::string> m_prototypeNames;
    std::vector<std::unique_ptr<SequenceImageDataCache>> m_dataCachePool;

    std::shared_ptr<Mesh> m_masterMesh;
    bool m_useInstancing = true;
};

}  // namespace QM_AnimationSystem
