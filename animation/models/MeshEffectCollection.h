#pragma once

#include <memory>

#include "animation/Types.h"
#include "platform/core/FieldTable.h"

namespace QM_AnimationSystem {

/// A look that any animated model can be switched to.
struct MeshEffect {
    static void Describe(Platform::FieldTable<MeshEffect>& table);

    std::string EffectName;
    int PassCount = 0;

    /// One a pass. The first draws the model, and the others further layers.
    std::vector<std::shared_ptr<Material>> MatList;
    std::vector<bool> IsShadowMat;
};

/// The asset with all the looks. An effect's id is its position; effect 0 is the plain look.
struct MeshEffectCollection {
    static constexpr const char* AssetPath =
        "Assets/BakedAssets/GpuAnimation/Preset/MeshEffectCollection.asset";

    static void Describe(Platform::FieldTable<MeshEffectCollection>& table);

    std::vector<MeshEffect> MeshEffectList;
};

}  // namespace QM_AnimationSystem
