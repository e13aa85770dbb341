#pragma once

#include "animation/models/AnimationInfo.h"
#include "animation/models/AnimationUnitData.h"
#include "animation/models/MeshEffectCollection.h"
#include "animation/models/VertexCache.h"

namespace QM_AnimationSystem {

using VertexCaches = std::vector<std::unique_ptr<VertexCache>>;

/// Makes the materials and draw caches of models, to suit the device. A model without a mesh gets
/// none.
class VertexCacheFactory {
public:
    /// Throws an ArgumentError when the static or the animated shader is missing.
    VertexCacheFactory();

    bool UsesInstancing() const { return m_useInstancing; }

    /// The plain look with a shadow, for when there is no mesh-effect collection.
    MeshEffect PlainEffect() const;

    /// One cache an effect, in their order.
    VertexCaches CreateAnimatedCaches(const AnimationUnitData& model, const AnimationTexture& bones,
                                      const std::vector<MeshEffect>& effects, bool useSimpleShadow);

    /// Just one cache.
    VertexCaches CreateStaticCaches(const AnimationUnitData& model, bool drawShadows) const;

private:
    Prototype CreateAnimatedPrototype(const AnimationUnitData& model, const AnimationTexture& bones,
                                      const MeshEffect& effect, bool useSimpleShadow);
    const std::shared_ptr<Mesh>& ShadowQuad();

    bool m_useInstancing;
    std::shared_ptr<Shader> m_dynamicShader;
    std::shared_ptr<Shader> m_dynamicShadowShader;
    std::shared_ptr<Shader> m_staticShader;
    std::shared_ptr<Shader> m_staticShadowShader;
    std::shared_ptr<Shader> m_simpleShadowShader;
    std::shared_ptr<Mesh> m_quadMesh;
};

}  // namespace QM_AnimationSystem
