/*
 * Turns quads and fans in local units into screen-space triangles, batched and drawn in the order
 * they were added. Shapes all pass through AddFan, which drops what cannot be seen, gets a texture
 * slot from SlotFor and writes tint, clip and brush settings into each vertex, so that a change of
 * these needs no new batch. Submit draws what has gathered and leaves it in place until Clear.
 */
#include "platform/ui/draw/ShapeList.h"

#include <algorithm>

#include "platform/render/Graphics.h"

namespace Platform::Ui {

namespace {

/// For the shader: coverage is (texel - threshold) * slope + 0.5, which ramps over one pixel.
Vector2 ThresholdAndSlope(const DistanceField& field, float pixelsPerUnit) {
    // The pixels over which the field runs from 0 to 1: a Reach of 4 at 2 pixels a unit gives 16.
    const float slope = 2 * field.Reach * pixelsPerUnit;
    // Where the field runs out the coverage has to be 0, or the quad's edge would show.
    const float lowest = std::min(0.5f, 0.03f + 0.5f / slope);
    // When the slope is raised to 1, lowest is 0.5, so a texel of 0 still gives a coverage of 0.
    return {std::max(0.5f - field.Swell / (2 * field.Reach), lowest), std::max(slope, 1.0f)};
}

}  // namespace

void ShapeList::Clear() {
    for (Batch& batch : m_batches) {
        batch.Geometry->Edit().Clear();
        batch.Pictures.clear();
    }
    m_batchCount = 0;
}

void ShapeList::AddQuad(const Rect& area, const Rect& uv, const Brush& brush) {
    const Corner corners[] = {{area.Min(), uv.Min()},
                              {{area.x, area.y + area.height}, {uv.x, uv.y + uv.height}},
                              {area.Max(), uv.Max()},
                              {{area.x + area.width, area.y}, {uv.x + uv.width, uv.y}}};
    AddFan(corners, brush);
}

void ShapeList::AddFan(std::span<const Corner> corners, const Brush& brush) {
    const Color tint = brush.Tint * State.Shade;
    const float scale = State.Place.Scale();
    // Tested before SlotFor, so that an unseen shape uses up no slot.
    if (tint.a <= 0 || scale == 0 || IsClippedAway(corners)) {
        return;
    }
    const Vector2 field = ThresholdAndSlope(brush.Field, scale);
    // Must come before the mesh is fetched: SlotFor may begin a batch, which changes the last one
    // and can move the vector.
    const Vector4 paint(SlotFor(brush.Picture), brush.Kind, field.x, field.y);
    const Vector4 clip(State.Clip.Min(), State.Clip.Max());

    MeshData& mesh = m_batches[m_batchCount - 1].Geometry->Edit();
    const auto first = static_cast<uint32_t>(mesh.Positions.size());
    for (const Corner& corner : corners) {
        mesh.Positions.emplace_back(State.Place.ToScreen(corner.Position), 0);
        mesh.Uv0.push_back(corner.Uv);
        mesh.Colors.push_back(tint);
        mesh.Data0.push_back(clip);
        mesh.Data1.push_back(paint);
    }
    for (uint32_t i = 2; i < corners.size(); ++i) {
        mesh.Indices().insert(mesh.Indices().end(), {first, first + i - 1, first + i});
    }
}

Vector2 ShapeList::Snap(Vector2 point) const {
    const Placement& place = State.Place;
    if (place.Right.y != 0 || place.Up.x != 0 || place.Right.x <= 0 || place.Up.y <= 0) {
        return point;
    }
    // Rounds on the screen and maps back: with the origin at 0.3 and a scale of 2, local 5 lies at
    // 10.3, goes to 10 and returns as 4.85.
    return place.ToLocal(glm::floor(place.ToScreen(point) + 0.5f)).value_or(point);
}

void ShapeList::Submit() {
    static const PropertyName slots[SlotCount] = {"_Slot0", "_Slot1", "_Slot2", "_Slot3"};
    for (const Batch& batch : std::span(m_batches).first(m_batchCount)) {
        if (!m_material) {
            m_material = Material::Create("Ui/Canvas");
        }
        // The batches share one material, so unused slots are overwritten too, or they would keep
        // the previous batch's pictures.
        for (size_t i = 0; i < SlotCount; ++i) {
            m_material->SetTexture(
                slots[i], i < batch.Pictures.size() ? batch.Pictures[i] : Texture::White());
        }
        Graphics::DrawNow(*batch.Geometry, *m_material);
    }
}

int ShapeList::SlotFor(const std::shared_ptr<Texture>& picture) {
    if (m_batchCount == 0) {
        BeginBatch();
    }
    if (!picture) {
        return -1;
    }
    auto& pictures = m_batches[m_batchCount - 1].Pictures;
    const size_t slot = std::ranges::find(pictures, picture) - pictures.begin();
    // Not found, and no slot is free. The new batch has no pictures, so the second call cannot end
    // up here again.
    if (slot == SlotCount) {
        BeginBatch();
        return SlotFor(picture);
    }
    if (slot == pictures.size()) {
        pictures.push_back(picture);
    }
    return static_cast<int>(slot);
}

void ShapeList::BeginBatch() {
    // Grows only past the batches that Clear left behind; the others are used again with their
    // meshes.
    m_batches.resize(std::max(m_batches.size(), ++m_batchCount));
}

bool ShapeList::IsClippedAway(std::span<const Corner> corners) const {
    const Rect& clip = State.Clip;
    // One bit a side, which stays set while all corners lie beyond that side. With a clip from 0
    // to 100, corners at x = -20 and x = 120 share no bit, so the shape is kept.
    unsigned sidesAllAreBeyond = 0b1111;
    for (size_t i = 0; i < corners.size() && sidesAllAreBeyond != 0; ++i) {
        const Vector2 point = State.Place.ToScreen(corners[i].Position);
        sidesAllAreBeyond &= (point.x <= clip.x) | (point.x >= clip.x + clip.width) << 1 |
                             (point.y <= clip.y) << 2 | (point.y >= clip.y + clip.height) << 3;
    }
    return sidesAllAreBeyond != 0;
}

}  // namespace Platform::Ui
