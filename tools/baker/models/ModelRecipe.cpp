/*
 * Builds a model's mesh from painted primitives and writes it with an asset that points to it,
 * plus a raw animation if there are clips. BakeModel makes the rig first, since mesh and animation
 * both depend on it. BuildMesh then appends the parts one by one: AddPart makes and paints a
 * piece, and AddCopy places its copies and ties them to a bone.
 */
#include "tools/baker/models/ModelRecipe.h"

#include <fmt/format.h>

#include "platform/core/Errors.h"
#include "platform/core/Text.h"
#include "platform/render/MeshFile.h"
#include "tools/baker/models/Primitives.h"
#include "tools/baker/models/Rig.h"

namespace Baker {
namespace {

using Platform::FormatError;
using Platform::MeshData;

/// Parts darken towards their foot, which sets them off from one another in the flat light.
constexpr float FootBrightness = 0.78f;

// "LeftArm" becomes "RightArm" and the reverse. A name with neither side, such as "Head", stays as
// it is, so both copies follow the same bone.
std::string MirroredBone(const std::string& bone) {
    return bone.starts_with("Left") ? Platform::Text::Replace(bone, "Left", "Right")
                                    : Platform::Text::Replace(bone, "Right", "Left");
}

void Paint(MeshData& piece, const Color& color, float glow) {
    const auto [lowest, highest] = std::ranges::minmax(piece.Positions, {}, &Vector3::y);
    for (const Vector3& position : piece.Positions) {
        const float depth = Platform::InverseLerp(highest.y, lowest.y, position.y);
        piece.Colors.push_back(
            (color * Platform::Lerp(1, FootBrightness, depth)).WithAlpha(color.a));
    }
    piece.Uv1.assign(piece.Positions.size(), {0, glow});
}

// The piece is taken by value, so the next copy starts again from the unplaced one.
void AddCopy(MeshData& mesh, MeshData piece, const Part& part, const Matrix4& place, int bone) {
    for (Vector3& position : piece.Positions) {
        position = Platform::TransformPoint(place, position);
    }
    // A mirroring turns the triangles inside out, and reversing the indices turns them back. Two
    // mirrorings cancel: a mirrored copy with one negative size keeps its order.
    if (glm::determinant(place) * part.Size.x * part.Size.y * part.Size.z < 0) {
        std::ranges::reverse(piece.Indices());
    }
    // Must follow the reversal, since the normals depend on the winding.
    piece.RecalculateNormals();
    // The whole piece follows one bone, whose index goes into the first component.
    piece.Data0.assign(piece.Positions.size(), Platform::Vector4(bone, 0, 0, 0));
    mesh.Append(piece, Matrix4(1));
}

void AddPart(MeshData& mesh, const Part& part, const ModelSource& source, const Rig& rig) {
    const auto color = source.Palette.find(part.Paint);
    if (color == source.Palette.end()) {
        throw FormatError(fmt::format("the palette has no \"{}\"", part.Paint));
    }
    MeshData piece = MakePrimitive(part);
    Paint(piece, color->second, part.Glow);

    const Matrix4 own = Platform::Compose(part.At, Platform::Euler(part.Turn), Vector3(1));
    const Matrix4 mirror = Platform::Compose({}, {}, {-1, 1, 1});
    // Around 4 gives turns of 0, 90, 180 and 270 degrees about the vertical axis; 0 adds nothing.
    for (int copy = 0; copy < part.Around; ++copy) {
        const auto turn = Platform::Euler(0, 360.0f * copy / part.Around, 0);
        // Applied from right to left: the part's own place first, then the model's scale and the
        // turn about its origin.
        const Matrix4 place = Platform::Compose({}, turn, Vector3(source.Scale)) * own;
        AddCopy(mesh, piece, part, place, rig.IndexOf(part.Bone));
        if (part.Mirror) {
            AddCopy(mesh, piece, part, mirror * place, rig.IndexOf(MirroredBone(part.Bone)));
        }
    }
}

MeshData BuildMesh(const ModelSource& source, const Rig& rig) {
    MeshData mesh;
    for (size_t i = 0; i < source.Parts.size(); ++i) {
        try {
            AddPart(mesh, source.Parts[i], source, rig);
        } catch (const FormatError& error) {
            // Adds the part's index, counted from 0, which the inner message lacks.
            throw FormatError(fmt::format("Parts[{}]: {}", i, error.what()));
        }
    }
    return mesh;
}

}  // namespace

void BakeModel(Job& job) {
    const auto source = job.SourceAs<ModelSource>();
    const Rig rig(source);

    const std::string meshFile = job.Name() + ".mesh";
    job.Write(meshFile, Platform::MeshFile::Write(BuildMesh(source, rig)));

    // The mesh has the scale worked into its positions, so the centre and radius must be scaled to
    // match it.
    const Vector3 center = source.Center * source.Scale;
    Json asset = {{"SourceMesh", job.AddressOf(meshFile)},
                  {"UnitCenterPos", {center.x, center.y, center.z}},
                  {"UnitRadius", source.Radius * source.Scale}};
    if (!source.Clips.empty()) {
        const std::string animationFile = job.Name() + ".bytes";
        job.Write(animationFile, WriteRawAnimation(rig.Animate()));
        // Without clips the asset has no such key, and no animation file is written.
        asset["RawAnimationData"] = job.AddressOf(animationFile);
    }
    job.Write(job.Name() + ".asset", asset.dump(2));
}

}  // namespace Baker
