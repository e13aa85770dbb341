/*
 * Collects the flipbooks of one name into arrays, a slot for each, and gives those arrays to the
 * shader. Pack copies an animator's state into the next slot, and DrawPackage later passes a
 * package's arrays on as properties. The choice between instanced quads and one master mesh
 * decides the keyword and the properties that the shader gets.
 */
#include "animation/effects/SequenceImageDataCache.h"

#include "animation/effects/SequenceImageAnimator.h"
#include "platform/render/Material.h"

namespace QM_AnimationSystem {
namespace {

const Platform::PropertyName FrameIndexName = "_FrameIndex";
const Platform::PropertyName TintColorName = "tintColor";
const Platform::PropertyName WorldMatrixName = "worldMatrix";

}  // namespace

SequenceImageDataCache::SequenceImageDataCache(std::shared_ptr<Material> source, int packageSize,
                                               std::shared_ptr<Mesh> masterMesh)
    : SheetCache(std::move(source), packageSize, std::move(masterMesh)) {
    // While the base is under construction, a virtual call would still reach the base's
    // CreatePackage, which does not set "Scripted".
    AddPackage();
}

void SequenceImageDataCache::Pack(const SequenceImageAnimator& animator) {
    const auto [data, slot] = NextSlot();
    data.WorldMatrix[slot] = animator.LocalToWorldMatrix();
    data.TintColor[slot] = animator.TintColor;
    // DrawPackage makes the same test before it sends the frame indices, so the two must change
    // together.
    if (!IsStatic()) {
        data.FrameIndex[slot] = animator.CurrentFrameIndex;
    }
}

InstancingPackage SequenceImageDataCache::CreatePackage() const {
    InstancingPackage package = SheetCache::CreatePackage();
    package.Material.front()->SetKeyword("Scripted", !UsesInstancing());
    return package;
}

void SequenceImageDataCache::DrawPackage(InstancingPackage& package,
                                         const QM_AnimationSystem::InstanceData& data) const {
    Platform::PropertyBlock& block = package.PropertyBlock;
    block.SetVectorArray(TintColorName, data.TintColor);
    if (!IsStatic()) {
        block.SetFloatArray(FrameIndexName, data.FrameIndex);
    }
    // The master mesh stands at the origin: each quad takes its place from the array.
    if (!UsesInstancing()) {
        block.SetMatrixArray(WorldMatrixName, data.WorldMatrix);
    }
    DrawQuads(package, data, Matrix4(1));
}

}  // namespace QM_AnimationSystem
