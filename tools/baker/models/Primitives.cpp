/*
 * Turns one part into a triangle mesh at its size. MakePrimitive picks a builder by the part's
 * form: boxes, tubes, balls and lathes are profiles that Revolve sweeps around the up axis, and
 * plates are flat outlines. All faces go through AddFace, which drops degenerate ones, so a
 * builder may let its profile touch the axis.
 */
#include "tools/baker/models/Primitives.h"

#include <numbers>

#include "platform/core/Errors.h"

namespace Baker {
namespace {

using Platform::MeshData;
using Platform::Pi;

/// The corners are convex and run clockwise; one that repeats its neighbour is left out.
void AddFace(MeshData& mesh, std::vector<Vector3> corners, bool sharesCorners) {
    // A quad that touches the axis has two equal corners and becomes a triangle; a cap of radius 0
    // shrinks to one point and is dropped.
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    if (corners.front() == corners.back()) {
        corners.pop_back();
    }
    if (corners.size() < 3) {
        return;
    }

    auto& positions = mesh.Positions;
    std::vector<uint32_t> indices;
    for (const Vector3& corner : corners) {
        const auto found = sharesCorners ? std::ranges::find(positions, corner) : positions.end();
        indices.push_back(found - positions.begin());
        if (found == positions.end()) {
            positions.push_back(corner);
        }
    }
    for (size_t i = 2; i < indices.size(); ++i) {
        mesh.Indices().insert(mesh.Indices().end(), {indices[0], indices[i - 1], indices[i]});
    }
}

/// Sweeps (radius, height) points around the up axis and closes both ends. A side faces +z.
MeshData Revolve(const std::vector<Vector2>& profile, int sides, bool smooth = false) {
    if (profile.size() < 2 || sides < 3) {
        throw Platform::FormatError("a round shape needs two points and three sides");
    }
    // Half a step of offset centres the last side on +z: four sides have their corners at 45, 135,
    // 225 and 315 degrees. The remainder gives the last side exactly the first side's corners, so
    // a smooth mesh closes.
    const auto corner = [sides](const Vector2& point, int side) {
        const float angle = (side % sides + 0.5f) * 2 * Pi / sides;
        return Vector3(point.x * std::sin(angle), point.y, point.x * std::cos(angle));
    };

    MeshData mesh;
    std::vector<Vector3> bottom;
    std::vector<Vector3> top;
    for (int side = 0; side < sides; ++side) {
        for (size_t level = 1; level < profile.size(); ++level) {
            const Vector2& low = profile[level - 1];
            const Vector2& high = profile[level];
            AddFace(mesh,
                    {corner(low, side), corner(low, side + 1), corner(high, side + 1),
                     corner(high, side)},
                    smooth);
        }
        // Counted backwards, so that the bottom winds against the top and faces down.
        bottom.push_back(corner(profile.front(), sides - side));
        top.push_back(corner(profile.back(), side));
    }
    AddFace(mesh, bottom, smooth);
    AddFace(mesh, top, smooth);
    return mesh;
}

MeshData MakeColumn(float radius, int sides, const Vector2& taper) {
    // A point needs radius 0 in the profile itself, so that AddFace can drop the cap and the
    // doubled corners; scaling a finished top to nothing would leave empty triangles.
    const bool isPointed = taper == Vector2(0);
    MeshData mesh = Revolve({{radius, -0.5f}, {isPointed ? 0 : radius, 0.5f}}, sides);
    for (Vector3& position : mesh.Positions) {
        if (position.y > 0) {
            position *= Vector3(taper.x, 1, taper.y);
        }
    }
    return mesh;
}

MeshData MakeBall(int sides) {
    const int bands = std::max(sides / 2 + 1, 2);
    // The poles are exact zeros, since a rounded sine of pi would keep their corners from merging.
    // Six sides make four bands.
    std::vector<Vector2> profile = {{0, -0.5f}};
    for (int band = 1; band < bands; ++band) {
        const float angle = band * Pi / bands;
        profile.emplace_back(std::sin(angle) / 2, -std::cos(angle) / 2);
    }
    profile.emplace_back(0, 0.5f);
    return Revolve(profile, sides, true);
}

MeshData MakePlate(const std::vector<Vector2>& outline) {
    if (outline.size() < 3) {
        throw Platform::FormatError("a plate needs three points");
    }
    std::vector<Vector3> corners;
    for (const Vector2& point : outline) {
        corners.emplace_back(point, 0);
    }
    MeshData mesh;
    AddFace(mesh, corners, false);
    AddFace(mesh, {corners.rbegin(), corners.rend()}, false);
    return mesh;
}

MeshData MakeUnsized(const Part& part) {
    switch (part.Shape) {
        // The corners of a four-sided column lie at 45 degrees, so a radius of 0.707 puts them at
        // 0.5 in x and z.
        case Part::Form::Box: return MakeColumn(std::numbers::sqrt2_v<float> / 2, 4, part.Taper);
        case Part::Form::Tube: return MakeColumn(0.5f, part.Sides, part.Taper);
        case Part::Form::Ball: return MakeBall(part.Sides);
        case Part::Form::Lathe: return Revolve(part.Points, part.Sides);
        case Part::Form::Plate: return MakePlate(part.Points);
    }
    throw Platform::FormatError("unknown shape");
}

}  // namespace

MeshData MakePrimitive(const Part& part) {
    MeshData mesh = MakeUnsized(part);
    if (mesh.Positions.empty()) {
        throw Platform::FormatError("the shape has no surface");
    }
    for (Vector3& position : mesh.Positions) {
        position *= part.Size;
    }
    return mesh;
}

}  // namespace Baker
