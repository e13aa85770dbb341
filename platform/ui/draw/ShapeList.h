#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/ui/draw/DrawState.h"

namespace Platform::Ui {

/// What a texture holds. The shader knows these by number.
enum class Texels { Premultiplied, Plain, Distance };

/// For `Texels::Distance`, in local units.
struct DistanceField {
    /// How far the field reaches to each side of the shape's edge.
    float Reach = 1;
    /// How much wider than the shape to draw.
    float Swell = 0;
};

struct Brush {
    Color Tint;
    /// None paints plain colour.
    std::shared_ptr<Texture> Picture;
    Texels Kind = Texels::Premultiplied;
    DistanceField Field;
};

/// The shapes of one frame's overlay, in the order in which they cover each other. Pictures, text
/// and clipping all go through one shader, so a new batch begins only when the shapes so far have
/// used up its texture slots.
class ShapeList {
public:
    static constexpr size_t SlotCount = 4;

    struct Corner {
        Vector2 Position;
        Vector2 Uv;
    };

    /// Applies to the shapes added from now on.
    DrawState State;

    /// Empties the list but keeps its memory.
    void Clear();

    void AddQuad(const Rect& area, const Rect& uv, const Brush& brush);
    void AddQuad(const Rect& area, const Color& color) { AddQuad(area, {}, {color}); }

    /// Triangles that all share the first corner.
    void AddFan(std::span<const Corner> corners, const Brush& brush);

    /// The nearest local point that lies on a pixel's corner; the point itself when the widget is
    /// turned or mirrored.
    Vector2 Snap(Vector2 point) const;

    /// Draws the batches into the current target, which is the size of the screen.
    void Submit();

private:
    struct Batch {
        std::shared_ptr<Mesh> Geometry = std::make_shared<Mesh>();
        std::vector<std::shared_ptr<Texture>> Pictures;
    };

    /// The picture's slot in the last batch, which is begun if need be; -1 for no picture.
    int SlotFor(const std::shared_ptr<Texture>& picture);
    void BeginBatch();
    bool IsClippedAway(std::span<const Corner> corners) const;

    std::vector<Batch> m_batches;
    size_t m_batchCount = 0;
    std::shared_ptr<Material> m_material;
};

}  // namespace Platform::Ui
