/*
 * Hashes, turns and compares tile shapes, so that a patch stored for one orientation can be found
 * and turned to serve the others.
 */
#include "terrain/tiles/TileInfo.h"

#include <cstdint>
#include <functional>

namespace TileSystem {

size_t TileInfo::Hash::operator()(const TileInfo& key) const {
    const auto of = [](float height) { return static_cast<uint32_t>(std::hash<float>()(height)); };
    const uint32_t corners = (of(key.c0) + of(key.c1)) ^ (of(key.c2) + of(key.c3));
    // Spline ids below 16 keep four bits each here; larger ones overlap, which costs collisions
    // but no wrong match, since operator== decides.
    const uint32_t splines =
        key.sp0 * 65536u + key.sp1 * 4096u + key.sp2 * 256u + key.sp3 * 16u + key.innerSp;
    return corners ^ splines ^ (key.reverseInner ? 0u : ~0u);
}

TileInfo TileInfo::Rotation(int phase) const {
    switch (phase) {
        case 0: return *this;
        // Corners 1, 0, 0, 0 become 0, 0, 0, 1: the raised south-west corner moves to the
        // north-west, and the south edge's spline to the west.
        case 1: return {c1, c2, c3, c0, sp1, sp2, sp3, sp0, innerSp, reverseInner};
        case 2: return {c2, c3, c0, c1, sp2, sp3, sp0, sp1, innerSp, reverseInner};
        case 3: return {c3, c0, c1, c2, sp3, sp0, sp1, sp2, innerSp, reverseInner};
        default: return {};
    }
}

int TileInfo::CheckRotation(const TileInfo& other) const {
    for (int phase = 0; phase < 4; ++phase) {
        if (Rotation(phase) == other) {
            return phase;
        }
    }
    return -1;
}

}  // namespace TileSystem
