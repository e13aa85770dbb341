/*
 * Draws a row of quads in one instanced call a frame. OnStart gathers the matrices and offsets
 * once, and OnUpdate only submits them.
 */
#include "animation/dev/QuadShaderTest.h"

#include "platform/render/Graphics.h"

namespace QM_AnimationSystem {
namespace {

std::shared_ptr<Mesh> CreateQuad() {
    Platform::MeshData data;
    data.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    data.Uv0 = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Two triangles that share the edge between corners 1 and 2, both wound the same way.
    data.Indices() = {0, 2, 1, 2, 3, 1};
    const auto mesh = std::make_shared<Mesh>(std::move(data));
    mesh->KeepOnDeviceOnly();
    return mesh;
}

}  // namespace

void QuadShaderTest::Describe(Platform::FieldTable<QuadShaderTest>& table) {
    table.Field("testMat", &QuadShaderTest::testMat).Field("quad", &QuadShaderTest::quad);
}

void QuadShaderTest::OnStart() {
    constexpr int InstanceCount = 10;
    if (!testMat) {
        Log::Error("QuadShaderTest on {} needs a testMat.", Owner().Path());
        // Keeps OnUpdate from drawing without a material.
        SetEnabled(false);
        return;
    }
    if (!quad) {
        quad = CreateQuad();
    }
    std::vector<float> startOffsets;
    for (int i = 0; i < InstanceCount; ++i) {
        // The row runs towards negative x: quad 3 stands at -3 with an offset of 1.5. Matrix and
        // offset share an index, so both lists must grow together.
        matrices.push_back(
            Platform::Compose(Vector3(-i, 0, 0), Platform::IdentityRotation, Vector3(1)));
        startOffsets.push_back(i * 0.5f);
    }
    testMat->SetFloatArray("_AnimOffset", startOffsets);
    propertyBlock.SetFloatArray("_AnimOffset", startOffsets);
}

void QuadShaderTest::OnUpdate() {
    Platform::Graphics::DrawMeshInstanced(quad, matrices, testMat, 0, &propertyBlock);
}

}  // namespace QM_AnimationSystem
