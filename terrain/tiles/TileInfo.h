#pragma once

#include <cstddef>

namespace TileSystem {

/// A tile's shape: the key under which patches are kept.
struct TileInfo {
    struct Hash {
        size_t operator()(const TileInfo& key) const;
    };

    /// Turned by 0 to 3 quarters; any other phase gives the all-zero key.
    TileInfo Rotation(int phase) const;

    /// The first phase that turns this key into `other`, or -1.
    int CheckRotation(const TileInfo& other) const;

    bool operator==(const TileInfo&) const = default;

    /// Heights above the lowest corner: south-west, south-east, north-east, north-west.
    float c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    /// The profile splines of the south, east, north and west edge.
    int sp0 = 0, sp1 = 0, sp2 = 0, sp3 = 0;
    int innerSp = 0;
    /// Whether the inner profile runs backwards.
    bool reverseInner = false;
};

}  // namespace TileSystem
