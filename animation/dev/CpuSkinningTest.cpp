/*
 * Appends, for each instance, its bone rows and then three rows for its place.
 */
#include "animation/dev/CpuSkinningTest.h"

namespace QM_AnimationSystem {

void CpuSkinningTest::Describe(Platform::FieldTable<CpuSkinningTest>& table) {
    table.Base<SkinningExperiment>().Field("Transforms", &CpuSkinningTest::Transforms);
}

void CpuSkinningTest::FillArray(std::vector<Vector4>& rows) const {
    constexpr int InstanceCount = 4;
    for (int i = 0; i < InstanceCount; ++i) {
        const auto* place = EntryAt(Transforms, i);
        Animation->AppendBoneRows(0, FrameAt(0.1f * i), rows);
        // A zero matrix draws all vertices of an instance without a place together into one point,
        // so nothing shows.
        AnimationData::AppendRows(place && *place ? (*place)->LocalToWorld() : Matrix4(0), rows);
    }
}

}  // namespace QM_AnimationSystem
