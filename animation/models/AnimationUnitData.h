#pragma once

#include <memory>

#include "animation/Types.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/FieldTable.h"

namespace QM_AnimationSystem {

/// The asset of one baked model. docs/art.md describes its file.
struct AnimationUnitData {
    static void Describe(Platform::FieldTable<AnimationUnitData>& table);

    static std::string AddressOf(std::string_view modelName);

    /// The height that the shaders work with.
    float ModelHeight() const { return 1.5f * UnitRadius; }

    /// Without one the model is static: it has no skinning and no clips.
    std::shared_ptr<Platform::TextAsset> RawAnimationData;
    std::shared_ptr<Mesh> SourceMesh;
    std::shared_ptr<Platform::Texture> Texture;

    /// A ball around the model, in its own space.
    Vector3 UnitCenterPos{0};
    float UnitRadius = 0;

    bool Transparent = false;
    /// Orders transparent models among themselves.
    int RenderQueueOffset = 0;

    /// How far above the ground its shadow lies.
    float ShadowHeight = 0.015f;
    /// Raises the sun for this model's shadow, which shortens it.
    float ShadowLightOffset = 0;

    // For authoring tools; the game reads none of these.
    std::string Name;
    std::vector<std::string> AttachmentNames;
    std::vector<std::string> AnimationClipNames;
    std::vector<std::string> AnimationEvents;
    std::vector<Vector3> AttachmentBindpose;
    int Layer = 0;
};

}  // namespace QM_AnimationSystem
