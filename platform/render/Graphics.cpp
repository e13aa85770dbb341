/*
 * Offers drawing as free functions over the one Pipeline, which holds the queue, events, globals
 * and statistics. DrawMesh and DrawMeshInstanced only queue their draws for the cameras, whereas
 * DrawNow, DrawLines and Blit go to the pipeline at once. The caller's mesh and material are
 * shared with the queue in the first case and merely borrowed in the second.
 */
#include "platform/render/Graphics.h"

#include "platform/core/Errors.h"
#include "platform/render/Pipeline.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Screen.h"

namespace Platform::Graphics {
namespace {

const PropertyName AmbientLightName = "_AmbientLight";

}  // namespace

void DrawMesh(std::shared_ptr<const Mesh> mesh, const Matrix4& matrix,
              std::shared_ptr<const Material> material, int layer, const PropertyBlock* block,
              int subMesh) {
    // The span covers the caller's single matrix, which is enough because the queue copies it
    // before Add returns.
    Pipeline::Instance().Queue.Add(std::move(mesh), {&matrix, 1}, std::move(material), layer, block,
                                   subMesh);
}

void DrawMeshInstanced(std::shared_ptr<const Mesh> mesh, std::span<const Matrix4> matrices,
                       std::shared_ptr<const Material> material, int layer,
                       const PropertyBlock* block, int subMesh,
                       std::span<const Bounds> instanceBounds) {
    // A null material passes this test on purpose of the order: Queue.Add then reports it with its
    // own NullReferenceError.
    if (material && !(material->EnableInstancing && SupportsInstancing())) {
        throw InvalidOperationError(
            fmt::format("Material \"{}\" of shader \"{}\" cannot be drawn instanced.",
                        material->Name, material->GetShader()->Name()));
    }
    Pipeline::Instance().Queue.Add(std::move(mesh), matrices, std::move(material), layer, block,
                                   subMesh, instanceBounds);
}

Event<Camera&>& AfterScene() {
    return Pipeline::Instance().AfterScene;
}

Event<>& Overlay() {
    return Pipeline::Instance().Overlay;
}

void DrawNow(const Mesh& mesh, const Material& material, const Matrix4& matrix,
             const PropertyBlock* block, int subMesh, int pass) {
    Pipeline::Instance().Draw({&mesh, subMesh, &material, block, {&matrix, 1}},
                              *material.GetShader(), pass);
}

void DrawLines(std::span<const LineSegment> lines, const Material& material) {
    if (lines.empty()) {
        return;
    }
    // Kept between calls, so drawing lines every frame refills one mesh instead of making new
    // ones.
    static Mesh mesh;
    MeshData& data = mesh.Edit();
    data.Clear();
    data.Topology = MeshTopology::Lines;
    for (const LineSegment& line : lines) {
        for (const Vector3& end : {line.Start, line.End}) {
            // The index is taken before its position is added, so it is that position's own: two
            // lines give 0, 1, 2 and 3.
            data.Indices().push_back(static_cast<uint32_t>(data.Positions.size()));
            data.Positions.push_back(end);
            data.Colors.push_back(line.Tint);
        }
    }
    DrawNow(mesh, material);
}

void Blit(const std::shared_ptr<RenderTexture>& source,
          const std::shared_ptr<RenderTexture>& destination, const Material* material, int pass) {
    const std::shared_ptr<RenderTexture>& target = destination ? destination : Screen::Frame();
    // Compares with the resolved target, so blitting the screen's frame to a null destination is
    // refused too.
    if (!source || source == target) {
        throw ArgumentError("A blit needs a source, and one that is not its destination.");
    }
    Pipeline::Instance().Blit(source, target, material, pass);
}

PropertyBlock& Globals() {
    return Pipeline::Instance().Globals;
}

Color AmbientLight() {
    // The ambient light has no variable of its own: it lives among the globals, where shaders read
    // the same value.
    return Globals().GetColor(AmbientLightName);
}

void SetAmbientLight(const Color& color) {
    Globals().SetColor(AmbientLightName, color);
}

bool SupportsInstancing() {
    return Pipeline::Instance().SupportsInstancing;
}

void SetSupportsInstancing(bool supported) {
    Pipeline::Instance().SupportsInstancing = supported;
}

const RenderStats& Stats() {
    return Pipeline::Instance().LastFrame();
}

int DeviceObjectCount() {
    return RenderBackend::Current().LiveObjectCount();
}

}  // namespace Platform::Graphics
