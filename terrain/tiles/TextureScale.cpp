/*
 * Takes a copy of the pixels, resizes the texture, fills the new rows on several threads and
 * writes them back in one call. The threads only read the shared copy and each writes rows of its
 * own, so they need no lock.
 */
#include "terrain/tiles/TextureScale.h"

#include <functional>
#include <thread>

namespace TileSystem::TextureScale {
namespace {

using Platform::Color;
using Platform::FloorToInt;

/// The rows of the result that one thread fills.
struct ThreadData {
    // The first row; `End` is one past the last.
    int Start;
    int End;
};

// Holds its own pixels, which must outlive the resizing of the texture.
struct Source {
    std::vector<Color> Pixels;
    int Width;
    int Height;

    /// Source pixels to one of the result.
    Platform::Vector2 Ratio;

    const Color& At(int x, int y) const {
        // Blending asks for the pixel after the last one, so the upper bounds are clamped.
        // Coordinates must not be negative.
        return Pixels[std::min(y, Height - 1) * Width + std::min(x, Width - 1)];
    }

    Color PointScale(int x, int y) const {
        return At(FloorToInt(x * Ratio.x), FloorToInt(y * Ratio.y));
    }

    Color BilinearScale(int x, int y) const {
        const int left = FloorToInt(x * Ratio.x);
        const int bottom = FloorToInt(y * Ratio.y);
        const auto across = [&](int row) {
            return LerpUnclamped(At(left, row), At(left + 1, row), x * Ratio.x - left);
        };
        return LerpUnclamped(across(bottom), across(bottom + 1), y * Ratio.y - bottom);
    }
};

/// Returns when `work` has been through all the rows.
void ShareOutRows(int rows, const std::function<void(ThreadData)>& work) {
    // The core count may be reported as 0, hence the lower bound. `rows` must be at least 1, which
    // ThreadedScale checks.
    const int cores = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, rows);
    const int slice = rows / cores;
    std::vector<std::jthread> threads;
    for (int i = 0; i < cores - 1; ++i) {
        threads.emplace_back(work, ThreadData{i * slice, (i + 1) * slice});
    }
    // The calling thread takes the last slice and the remainder: 10 rows on 4 cores are split 2,
    // 2, 2 and 4. The others are joined when `threads` is destroyed, so what `work` refers to
    // stays alive long enough.
    work({slice * (cores - 1), rows});
}

}  // namespace

void Point(Platform::Texture& tex, int newWidth, int newHeight) {
    ThreadedScale(tex, newWidth, newHeight, false);
}

void Bilinear(Platform::Texture& tex, int newWidth, int newHeight) {
    ThreadedScale(tex, newWidth, newHeight, true);
}

void ThreadedScale(Platform::Texture& tex, int newWidth, int newHeight, bool useBilinear) {
    if (newWidth < 1 || newHeight < 1) {
        return;
    }
    const Platform::Vector2 size(tex.Width(), tex.Height());
    const Platform::Vector2 newSize(newWidth, newHeight);
    // Blending from 4 pixels to 8 gives a ratio of 3 / 8, so x = 5 falls at 1.875, between pixels
    // 1 and 2. Point sampling uses 4 / 8 and takes pixel 2.
    const Source source{tex.Pixels(), tex.Width(), tex.Height(),
                        useBilinear ? 1.0f / (newSize / (size - 1.0f)) : size / newSize};
    tex.Resize(newWidth, newHeight);

    std::vector<Color> result(static_cast<size_t>(newWidth) * newHeight);
    ShareOutRows(newHeight, [&](ThreadData rows) {
        for (int y = rows.Start; y < rows.End; ++y) {
            for (int x = 0; x < newWidth; ++x) {
                result[y * newWidth + x] =
                    useBilinear ? source.BilinearScale(x, y) : source.PointScale(x, y);
            }
        }
    });
    tex.SetPixels(result);
}

}  // namespace TileSystem::TextureScale
