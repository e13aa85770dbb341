/*
 * Collects the state of a model's animators into instance arrays and draws them package by
 * package. Pack copies one animator into the next free slot, and DrawPackage later hands the
 * arrays to the shader and draws the mesh once for each material, which stands for a pass. Whether
 * the model is static and whether instancing is on are fixed at construction, and decide which
 * arrays are filled and which draw call is used.
 */
#include "animation/models/VertexCache.h"

#include "animation/models/GpuAnimationManager.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"

namespace QM_AnimationSystem {
namespace {

const Platform::PropertyName FrameIndexName = "frameIndex";
const Platform::PropertyName NextFrameIndexName = "nextFrameIndex";
const Platform::PropertyName TransitionProgressName = "transitionProgress";
const Platform::PropertyName TintColorName = "tintColor";
const Platform::PropertyName TeamColorName = "teamColor";

/// A frame's number in the bone texture; -1 when there is no such clip.
float GlobalFrame(const AnimationInfo& info, int clipIndex, int frame) {
    // A clip that starts at frame 40 of the texture shows its own frame 5 as 45.
    const int* start = EntryAt(info.ClipStartFrame, clipIndex);
    return start ? static_cast<float>(*start) + static_cast<float>(frame) : -1;
}

}  // namespace

// The mesh must not be null, as the bounds are built from it. They read m_prototype, not the
// parameter, which has been moved from by then, so m_prototype has to stay declared before
// m_drawnBounds.
VertexCache::VertexCache(Prototype prototype, bool isStatic, bool useInstancing)
    : DrawCache(useInstancing ? GpuAnimationManager::InstancePerPackage : 1),
      m_prototype(std::move(prototype)),
      m_isStatic(isStatic),
      m_useInstancing(useInstancing),
      m_drawnBounds(*m_prototype.Mesh, m_prototype.Materials, m_prototype.PosedBounds) {
    // A virtual call from the base's constructor would not reach this class's CreatePackage, which
    // also needs m_prototype and m_useInstancing; here both are set.
    AddPackage();
}

void VertexCache::Pack(const GpuAnimator& animator) {
    const auto [data, slot] = NextSlot();
    data.WorldMatrix[slot] = animator.LocalToWorldMatrix();
    data.TintColor[slot] = animator.TintColor;
    data.TeamColor[slot] = animator.TeamColor;
    // An animator packed into a cache that is not static must have its AnimInfo, which is
    // dereferenced unchecked. For a static one the frame arrays are neither filled here nor passed
    // on by DrawPackage.
    if (!m_isStatic) {
        const AnimationInfo& info = *animator.AnimInfo();
        data.FrameIndex[slot] =
            GlobalFrame(info, animator.CurrentAnimationClipId, animator.CurrentFrameIndex);
        data.NextFrameIndex[slot] =
            GlobalFrame(info, animator.NextAnimationClipId, animator.NextFrameIndex);
        data.TransitionProgress[slot] = animator.TransitionValue;
    }
}

InstancingPackage VertexCache::CreatePackage() const {
    InstancingPackage package;
    package.SubMeshCount = m_prototype.Mesh->SubMeshCount();
    for (const std::shared_ptr<Material>& source : m_prototype.Materials) {
        // The switches below are set on the package's own copy, so the prototype's materials keep
        // theirs.
        Material& material = *package.Material.emplace_back(source->Copy());
        material.EnableInstancing = m_useInstancing;
        material.SetKeyword("INSTANCING_ON", m_useInstancing);
        material.SetKeyword("ANIM_BLENDING", m_useInstancing);
    }
    return package;
}

void VertexCache::DrawPackage(InstancingPackage& package,
                              const QM_AnimationSystem::InstanceData& data) const {
    // An array of one entry is a single value, so this serves plain draws too.
    Platform::PropertyBlock& block = package.PropertyBlock;
    block.SetVectorArray(TintColorName, data.TintColor);
    block.SetVectorArray(TeamColorName, data.TeamColor);
    if (!m_isStatic) {
        block.SetFloatArray(FrameIndexName, data.FrameIndex);
        block.SetFloatArray(NextFrameIndexName, data.NextFrameIndex);
        block.SetFloatArray(TransitionProgressName, data.TransitionProgress);
    }

    for (size_t pass = 0; pass < package.Material.size(); ++pass) {
        // Only the mesh is swapped for the shadow quad; the material is still the one of pass 1.
        const auto& mesh =
            pass == 1 && m_prototype.ShadowQuad ? m_prototype.ShadowQuad : m_prototype.Mesh;
        if (m_useInstancing) {
            DrawInstanced(mesh, package, data, pass, m_prototype.Layer,
                          BoundsOf(package, data, pass));
        } else {
            // Without instancing a package holds one instance, so the first matrix is the only
            // one.
            Platform::Graphics::DrawMesh(mesh, data.WorldMatrix.front(), package.Material[pass],
                                         m_prototype.Layer, &block);
        }
    }
}

std::span<const Platform::Bounds> VertexCache::BoundsOf(
    const InstancingPackage& package, const QM_AnimationSystem::InstanceData& data,
    size_t pass) const {
    // Without a display no camera hands anything to a device, and the boxes would go unread.
    if (!m_drawnBounds.Knows(pass) || Platform::Screen::IsOpenWithoutDisplay()) {
        return {};
    }
    // The buffer is reused from call to call, so the returned span holds only until the next one.
    // Its boxes follow the order of the packed matrices.
    m_instanceBounds.clear();
    for (const Matrix4& matrix : PackedMatrices(package, data)) {
        m_instanceBounds.push_back(m_drawnBounds.InWorld(pass, matrix));
    }
    return m_instanceBounds;
}

}  // namespace QM_AnimationSystem
