#pragma once

#include "animation/BaseAnimationManager.h"
#include "animation/models/GpuAnimator.h"

namespace QM_AnimationSystem {

class ModelLibrary;
class VertexCacheFactory;
struct AnimationUnitData;
struct LoadedModel;
struct MeshEffectCollection;

/// Draws the models of a battle: skinned on the graphics device, and batched by model and look.
/// An instance advances when its pose is set, so set it once a frame.
class GpuAnimationManager final : public BaseAnimationManager<GpuAnimator> {
public:
    static constexpr int InstancePerPackage = 50;

    /// A ball around a model, in its own space.
    struct UnitBounds {
        Vector3 Center{0};
        float Radius = 0;
    };

    static void Describe(Platform::FieldTable<GpuAnimationManager>& table);

    GpuAnimationManager();
    ~GpuAnimationManager() override;

    /// Throws an ArgumentError when the model shaders are missing.
    void Init() override;
    Platform::Task ASyncLoadUnits(std::vector<std::string> unitNames) override;

    using AnimationManager::SpawnNewUnit;
    int SpawnNewUnit(std::string_view unitType, int unitNum, const Vector3& position,
                     const Quaternion& rotation, const Vector3& scale = Vector3(1)) override;
    int SpawnNewUnit(int unitTypeId, int unitNum, const Vector3& position,
                     const Quaternion& rotation, const Color& teamColor, const Color& tintColor);
    int SpawnNewUnit(int unitTypeId, int unitNum, const Vector3& position,
                     const Quaternion& rotation, const Vector3& scale, const Color& tintColor,
                     const Color& teamColor);

    void SetUnitTeamColor(int unitId, const Color& teamColor);
    void SetVisible(int unitId, bool visibility);

    /// Zeros for a name that was not loaded.
    UnitBounds GetUnitBoundsInfo(std::string_view unitTypeName) const;

    /// Seconds at speed 1; 0 when the model has no such clip.
    float GetAnimationClipDuration(int unitTypeId, int animationClipId) const;
    int GetClipId(int unitTypeId, std::string_view clipName) const;
    const IdsByName& GetAllClipNames(int unitId) const;

    /// NoId for an unknown name, and before the load.
    int GetMeshEffectId(std::string_view effectName) const;

    /// Takes the place of all that were applied.
    void SetMeshEffect(int unitId, int effectId);
    /// Of several that are applied, the one with the highest id shows.
    void ApplyMeshEffect(int unitId, int effectId);
    void RemoveMeshEffect(int unitId, int effectId);
    void RemoveAllMeshEffect(int unitId);

    using AnimationManager::GetAttachmentMatrix;
    using AnimationManager::GetAttachmentPositionAndRotation;
    int GetAttachmentId(int unitTypeId, std::string_view attachmentName) const override;
    std::vector<std::string> GetAttachmentNames(int unitTypeId) const override;
    Matrix4 GetAttachmentMatrix(int unitId, int attachmentId) const override;
    /// Blended between frames as the model is.
    Pose GetAttachmentPositionAndRotation(int unitId, int attachmentId) const override;

    /// The events baked into a model's clips, by rising number.
    std::vector<std::string> GetTriggerNames(int unitTypeId) const;
    int GetTriggerId(int unitTypeId, std::string_view triggerName) const;
    /// Those that have come since the last call.
    const std::vector<int>& GetActiveTriggers(int unitId);

    /// By the name of the raw animation file, or in load order; null when there is none.
    const AnimationTexture* FindTexture(std::string_view name) const;
    const AnimationTexture* FindTexture(int index) const;

    /// Instancing needs no mesh of many copies, so this is the mesh itself.
    static std::shared_ptr<Mesh> CreateMasterMesh(std::shared_ptr<Mesh> mesh, int instanceCount);

    void UpdateAllAnimator() override;
    std::unique_ptr<GpuAnimator> CreateAnimator(std::string_view unitType, int id) override;

    /// Whether static models that load from now on cast a shadow.
    bool DrawShadows = true;

    /// Whether animated models cast a round spot in place of their outline, as they do on a device
    /// without instancing.
    bool UseSimpleShadow = false;

protected:
    void OnUpdate() override;
    void OnDestroy() override;
    const std::vector<std::string>& TypeNames() const override;

private:
    Platform::Task LoadMeshEffects();
    void NumberMeshEffects();
    Platform::Task LoadModels(std::vector<std::string> names);
    void RegisterModel(const std::string& name, const std::shared_ptr<AnimationUnitData>& data);
    LoadedModel PrepareModel(const std::string& name,
                             const std::shared_ptr<AnimationUnitData>& data);

    void CollectData();
    void Render();

    /// Empty tables for an unknown type.
    const AnimationInfo& InfoOf(int unitTypeId) const;

    std::unique_ptr<ModelLibrary> m_models;
    std::unique_ptr<VertexCacheFactory> m_cacheFactory;

    /// Loaded once, and kept through Init.
    std::shared_ptr<const MeshEffectCollection> m_meshCollection;
    IdsByName m_meshEffectDict;
};

}  // namespace QM_AnimationSystem
