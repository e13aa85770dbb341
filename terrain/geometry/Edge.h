/*
 * Makes an edge findable in a hash container whichever way round its ends are given, as equality
 * and hash both sort the indices first.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace GraphicUtils {

/// Two vertex indices, in either order.
struct Edge {
    struct Hash {
        size_t operator()(const Edge& edge) const {
            const auto [low, high] = std::minmax(edge.start, edge.end);
            // Edges 1-2 and 2-1 both give 2 << 17, which is 262144.
            return static_cast<uint32_t>(high) << (static_cast<uint32_t>(low) + 16) % 32;
        }
    };

    bool operator==(const Edge& other) const {
        return std::minmax(start, end) == std::minmax(other.start, other.end);
    }

    int start = 0;
    int end = 0;
};

}  // namespace GraphicUtils
