#pragma once

#include <optional>
#include <span>

#include "animation/Types.h"
#include "animation/models/AnimationInfo.h"

namespace QM_AnimationSystem {

/// The room that each pass of a model's look can take, in every pose that its bone texture holds,
/// so that a camera can pass over the instances it cannot see. Made once with the look's cache.
///
/// Only the passes of the shaders that this knows get a box: a model's body and its shadow on the
/// ground. Another pass, or a model whose data could pose it outside its box, gets none and is
/// drawn whole, as it always was.
class DrawnBounds {
public:
    /// `posed` is what Posed gave for the model, for the passes that skin it.
    DrawnBounds(const Platform::Mesh& mesh, std::span<const std::shared_ptr<Material>> passes,
                const std::optional<Platform::Bounds>& posed);

    /// The box around a model in every pose that the skinning can read from its bone texture;
    /// none when its data could pose it outside any box. Worked out once a model, as it reads
    /// each pose of each vertex.
    static std::optional<Platform::Bounds> Posed(const Platform::MeshData& mesh,
                                                 const AnimationTexture& bones, bool softSkin);

    bool Knows(size_t pass) const { return pass < m_passes.size() && m_passes[pass].has_value(); }

    /// A box in the world that holds all that the pass draws of an instance at `localToWorld`.
    /// Only for a pass that it knows.
    Platform::Bounds InWorld(size_t pass, const Matrix4& localToWorld) const;

private:
    struct Pass {
        Platform::Bounds Local;
        /// Flattened along the sun's rays onto the ground at `GroundHeight`.
        bool IsShadow = false;
        float GroundHeight = 0;
    };

    std::vector<std::optional<Pass>> m_passes;
};

}  // namespace QM_AnimationSystem
