/*
 * Bakes a recipe into a sheet of frames and the material that plays it. BakeSheet checks the
 * source before DrawSheet relies on it, writes the picture, and then a material that refers to it
 * and carries the same grid and loop setting.
 */
#include "tools/baker/sheets/SheetRecipe.h"

#include "platform/core/Errors.h"
#include "platform/render/Png.h"
#include "tools/baker/sheets/SheetFrame.h"

namespace Baker {
namespace {

struct SheetSource {
    static void Describe(Platform::FieldTable<SheetSource>& table) {
        table.Field("Cell", &SheetSource::Cell)
            .Field("Grid", &SheetSource::Grid)
            .Field("Loops", &SheetSource::Loops)
            .Field("Layers", &SheetSource::Layers)
            .Field("Material", &SheetSource::Material);
    }

    /// Texels of a frame, and columns and rows of frames.
    Platform::Vector2Int Cell{64};
    Platform::Vector2Int Grid{4};
    bool Loops = false;
    std::vector<SheetLayer> Layers;
    Json Material = Json::object();
};

std::string DrawSheet(const SheetSource& source) {
    const auto [width, height] = std::pair(source.Cell.x, source.Cell.y);
    // Sixteen frames of a loop run from 0 to 15/16, and without a loop from 0 to 1; the minimum of
    // 1 below serves a sheet of one frame.
    const int frames = source.Grid.x * source.Grid.y;
    // A loop's end is its next start, so it has no frame of its own.
    const float steps = source.Loops ? frames : std::max(frames - 1, 1);

    Platform::Texture sheet(width * source.Grid.x, height * source.Grid.y);
    for (int frame = 0; frame < frames; ++frame) {
        const int column = frame % source.Grid.x;
        // Frames fill the grid from its highest row down: in a grid of 4 by 4, frame 5 goes to
        // column 1, row 2.
        const int row = source.Grid.y - 1 - frame / source.Grid.x;
        sheet.SetPixels(column * width, row * height, width, height,
                        SheetFrame(source.Cell, source.Layers, frame / steps).Pixels());
    }
    return Platform::Png::Write(sheet);
}

}  // namespace

void BakeSheet(Job& job) {
    const auto source = job.SourceAs<SheetSource>();
    // SheetFrame reads the front layer without a check, and DrawSheet divides by the columns.
    if (source.Layers.empty() ||
        std::min({source.Cell.x, source.Cell.y, source.Grid.x, source.Grid.y}) < 1) {
        throw Platform::FormatError("a sheet needs a layer, and a Cell and Grid of at least 1");
    }
    const std::string picture = job.Name() + ".png";
    job.Write(picture, DrawSheet(source));

    Json material = {{"Shader", "Effect/Flipbook"},
                     {"Properties",
                      {{"_MainTex", job.AddressOf(picture)},
                       {"_ColCount", source.Grid.x},
                       {"_RowCount", source.Grid.y},
                       {"_Looping", source.Loops ? 1 : 0}}}};
    // A merge patch: the recipe's values win, members it leaves out keep the defaults above, and a
    // null removes one.
    material.merge_patch(source.Material);
    job.Write(job.Name() + ".mat", material.dump(2));
}

}  // namespace Baker
