#pragma once

#include <memory>
#include <span>

#include "platform/core/Event.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"

namespace Platform {

class Camera;

/// What one frame asked of the device. The figures are the same with and without a display.
struct RenderStats {
    int DrawCalls = 0;
    int Instances = 0;
};

struct LineSegment {
    Vector3 Start;
    Vector3 End;
    Color Tint;
};

/// Drawing without scene objects. A frame is: each enabled camera by rising depth, then the
/// overlay, then the screen is shown.
namespace Graphics {

constexpr int AllPasses = -1;

// These two may be called at any time; every camera of the coming frame that sees the layer then
// draws the mesh, sorted in among the scene's renderers and never culled. Matrices and block are
// copied at the call; mesh and material are read when they are drawn.

void DrawMesh(std::shared_ptr<const Mesh> mesh, const Matrix4& matrix,
              std::shared_ptr<const Material> material, int layer = 0,
              const PropertyBlock* block = nullptr, int subMesh = 0);

/// One draw call a pass for all the matrices; the block's arrays give each instance its own
/// values. Throws an InvalidOperationError unless material and device allow instancing.
///
/// `instanceBounds`, when given, holds for each matrix a box in the world that holds all that its
/// instance draws. A camera then draws only the instances whose box it sees, with their entries of
/// the block's arrays, and no call when it sees none. Throws an ArgumentError for a count of boxes
/// other than that of the matrices.
void DrawMeshInstanced(std::shared_ptr<const Mesh> mesh, std::span<const Matrix4> matrices,
                       std::shared_ptr<const Material> material, int layer = 0,
                       const PropertyBlock* block = nullptr, int subMesh = 0,
                       std::span<const Bounds> instanceBounds = {});

/// Raised for each camera when it has drawn the scene, before its image effects.
Event<Camera&>& AfterScene();

/// Raised once a frame after the last camera. DrawNow then draws onto the screen in pixels, with
/// the origin bottom left; z is ignored.
Event<>& Overlay();

// These two draw at once, and so belong in a listener of AfterScene or Overlay.

void DrawNow(const Mesh& mesh, const Material& material, const Matrix4& matrix = Matrix4(1),
             const PropertyBlock* block = nullptr, int subMesh = 0, int pass = AllPasses);

/// One pixel wide. "Unlit/CameraLine" is a shader for them.
void DrawLines(std::span<const LineSegment> lines, const Material& material);

/// Stretches `source` over `destination`, or over the screen when that is null. With a material,
/// it is drawn through it as "_MainTex". The two must be different textures.
void Blit(const std::shared_ptr<RenderTexture>& source,
          const std::shared_ptr<RenderTexture>& destination, const Material* material = nullptr,
          int pass = AllPasses);

/// Values that every shader can read.
PropertyBlock& Globals();

Color AmbientLight();
void SetAmbientLight(const Color& color);

/// Every ES 3.0 device does; turning it off exercises the callers' other path.
bool SupportsInstancing();
void SetSupportsInstancing(bool supported);

/// Of the last whole frame.
const RenderStats& Stats();

/// Buffers, textures, frame buffers and programs that exist on the device now.
int DeviceObjectCount();

}  // namespace Graphics
}  // namespace Platform
