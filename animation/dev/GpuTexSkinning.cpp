/*
 * Supplies the texture and the array for instances whose bones the shader looks up itself. Prepare
 * runs once, notes where the objects stand and paints "_AnimTex" if the material brings none;
 * FillArray then reads those places each time.
 */
#include "animation/dev/GpuTexSkinning.h"

#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace QM_AnimationSystem {
namespace {

/// One row of texels a frame of the first clip, as far as they fit.
void PaintBones(const AnimationData& animation, Texture& texture) {
    std::vector<Vector4> rows;
    for (int frame = 0; frame < AnimationData::FramesPerSecond; ++frame) {
        rows.clear();
        animation.AppendBoneRows(0, frame, rows);
        // The column is the bone row and the line is the frame, counted from 0 as FrameAt does.
        for (int x = 0; x < std::ssize(rows) && x < texture.Width(); ++x) {
            texture.SetPixel(x, frame, AnimationData::ConvertToColor(rows[x]));
        }
    }
}

}  // namespace

void GpuTexSkinning::Prepare(Material& material) {
    for (const auto* transform : Owner().GetComponentsInChildren<Platform::Transform>()) {
        m_places.push_back(transform->LocalToWorld());
    }
    material.EnableKeyword("TEXTURE_BONES");
    if (!material.GetTexture("_AnimTex")) {
        PaintBones(*Animation, *Animation->animTex);
        material.SetTexture("_AnimTex", Animation->animTex);
    }
}

void GpuTexSkinning::FillArray(std::vector<Vector4>& rows) const {
    // Index 0 is skipped as the owner's own place, so ten objects below it give ten entries.
    for (int i = 0; i < InstanceCount && i + 1 < std::ssize(m_places); ++i) {
        AnimationData::AppendRows(m_places[i + 1], rows);
        // Spreads the instances over one second: number 25 runs half a second ahead of number 0.
        rows.emplace_back(0, FrameAt(0.02f * i), 0, 1);
    }
}

}  // namespace QM_AnimationSystem
