/*
 * Pairs field names with the members they stand for, for the effect list and for each effect in
 * it; the names are plain strings, so renaming a member leaves them as they are.
 */
#include "animation/models/MeshEffectCollection.h"

#include "platform/render/Material.h"

namespace QM_AnimationSystem {

void MeshEffect::Describe(Platform::FieldTable<MeshEffect>& table) {
    table.Field("EffectName", &MeshEffect::EffectName)
        .Field("PassCount", &MeshEffect::PassCount)
        .Field("MatList", &MeshEffect::MatList)
        .Field("IsShadowMat", &MeshEffect::IsShadowMat);
}

void MeshEffectCollection::Describe(Platform::FieldTable<MeshEffectCollection>& table) {
    table.Field("MeshEffectList", &MeshEffectCollection::MeshEffectList);
}

}  // namespace QM_AnimationSystem
