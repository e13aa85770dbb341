#pragma once

#include <span>

#include "platform/geometry/Random.h"
#include "tools/baker/sheets/SheetLayer.h"

namespace Baker {

/// One picture of a sheet: the layers, the first lowest, as they are at a time from 0 to 1.
class SheetFrame {
public:
    SheetFrame(Platform::Vector2Int size, std::span<const SheetLayer> layers, float time);

    /// Row after row from the bottom.
    std::span<const Platform::Color> Pixels() const { return m_pixels; }

private:
    struct Figure {
        Platform::Vector2 Center{0};
        Platform::Vector2 Along{1, 0};
        float Radius = 1;
    };

    static Figure Place(const SheetLayer& layer, int copy, float time, Platform::Random& random);
    void Draw(const SheetLayer& layer, const Figure& figure, float time);

    Platform::Vector2Int m_size;
    std::vector<Platform::Color> m_pixels;
};

}  // namespace Baker
