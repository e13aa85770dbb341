#pragma once

#include <array>
#include <vector>

#include "platform/navigation/NavMesh.h"

namespace Benchmarks {

/// 64 by 64 unit squares, with a wall across the middle at x = 32 that has a gap in its last row,
/// or none.
inline Platform::Navigation::NavMesh WalledField(bool gap) {
    constexpr int Stride = 65;
    std::vector<Platform::Vector2> vertices;
    std::vector<std::array<int, 3>> triangles;
    for (int i = 0; i < Stride * Stride; ++i) {
        const int x = i % Stride, z = i / Stride;
        vertices.emplace_back(x, z);
        if (x < 64 && z < 64 && (x != 32 || (gap && z == 63))) {
            triangles.push_back({i, i + 1, i + Stride + 1});
            triangles.push_back({i, i + Stride + 1, i + Stride});
        }
    }
    return {std::move(vertices), triangles};
}

}  // namespace Benchmarks
