/*
 * Ties the lists of the asset to the names under which they are read.
 */
#include "animation/AnimationModelCollection.h"

namespace QM_AnimationSystem {

void AnimationModelCollection::Describe(Platform::FieldTable<AnimationModelCollection>& table) {
    using Self = AnimationModelCollection;
    // The strings are separate from the member names, so renaming a member must leave its string
    // as the assets have it. ParticleNameIdDict is not in the table and so is not filled through
    // it.
    table.Field("GpuAnimationNameList", &Self::GpuAnimationNameList)
        .Field("GpuAnimationAddressList", &Self::GpuAnimationAddressList)
        .Field("ParticleNameList", &Self::ParticleNameList)
        .Field("ParticleAddressList", &Self::ParticleAddressList)
        .Field("ParticleTypeList", &Self::ParticleTypeList)
        .Field("BeamNameList", &Self::BeamNameList)
        .Field("BeamAddressList", &Self::BeamAddressList)
        .Field("SoundNameList", &Self::SoundNameList)
        .Field("SoundAddressList", &Self::SoundAddressList);
}

}  // namespace QM_AnimationSystem
