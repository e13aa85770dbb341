#pragma once

#include "animation/Types.h"
#include "platform/render/PropertyBlock.h"
#include "platform/scene/SceneObject.h"

namespace QM_AnimationSystem {

/// Tries an instancing shader, such as "Unlit/InstancedQuad", on a row of ten quads. Each gets an
/// "_AnimOffset" of its own.
class QuadShaderTest final : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<QuadShaderTest>& table);

    /// Must allow instancing.
    std::shared_ptr<Material> testMat;

    /// A unit square, unless one is given.
    std::shared_ptr<Mesh> quad;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    std::vector<Matrix4> matrices;
    Platform::PropertyBlock propertyBlock;
};

}  // namespace QM_AnimationSystem
