/*
 * Steps through a palette category, places a prop's footprint on the ground plane and splits a
 * matrix into a pose.
 */
#include "terrain/props/PropItem.h"

namespace TileSystem {

const PropItem& PropItem::GetNextPropInCategory() const {
    const std::shared_ptr<Category> category = SourceCategory.lock();
    if (!SourcePrefab || !category || category->SourceItems.empty()) {
        return *this;
    }
    // The last entry wraps to the first: with 3 entries, id 2 gives 3 % 3 = 0.
    return *category->SourceItems[(IdInCatogory + size_t{1}) % category->SourceItems.size()];
}

GraphicUtils::AABB PropItem::FootprintAt(const Vector3& center) const {
    return {Platform::ToGround(center) - BoxSize, Platform::ToGround(center) + BoxSize};
}

// The Matrix field is left as it was.
void PropItem::SetPose(const Matrix4& matrix) {
    Position = Platform::PositionOf(matrix);
    Rotation = Platform::RotationOf(matrix);
    Scale = {Platform::Length(matrix[0]), Platform::Length(matrix[1]), Platform::Length(matrix[2])};
}

}  // namespace TileSystem
