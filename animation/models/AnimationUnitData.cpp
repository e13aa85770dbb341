/*
 * Lists the names under which a baked model's fields are stored, and builds the address of its
 * asset from the model's name.
 */
#include "animation/models/AnimationUnitData.h"

#include "platform/geometry/GeometryValues.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace QM_AnimationSystem {

void AnimationUnitData::Describe(Platform::FieldTable<AnimationUnitData>& table) {
    using Self = AnimationUnitData;
    // Each string is the field's name in the table, independent of the member's own: a member can
    // be renamed freely while its string stays. A new member needs an entry here to be part of the
    // table.
    table.Field("Name", &Self::Name)
        .Field("RawAnimationData", &Self::RawAnimationData)
        .Field("SourceMesh", &Self::SourceMesh)
        .Field("Texture", &Self::Texture)
        .Field("AttachmentNames", &Self::AttachmentNames)
        .Field("AnimationClipNames", &Self::AnimationClipNames)
        .Field("AnimationEvents", &Self::AnimationEvents)
        .Field("UnitCenterPos", &Self::UnitCenterPos)
        .Field("UnitRadius", &Self::UnitRadius)
        .Field("AttachmentBindpose", &Self::AttachmentBindpose)
        .Field("Layer", &Self::Layer)
        .Field("Transparent", &Self::Transparent)
        .Field("ShadowHeight", &Self::ShadowHeight)
        .Field("ShadowLightOffset", &Self::ShadowLightOffset)
        .Field("RenderQueueOffset", &Self::RenderQueueOffset);
}

std::string AnimationUnitData::AddressOf(std::string_view modelName) {
    // The name goes in unchanged, without folder or extension: "knight" gives
    // "Assets/BakedAssets/GpuAnimation/knight.asset".
    return fmt::format("Assets/BakedAssets/GpuAnimation/{}.asset", modelName);
}

}  // namespace QM_AnimationSystem
