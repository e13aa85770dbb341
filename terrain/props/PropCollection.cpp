/*
 * Moves a group of props as one body. CalculatePivot comes first, then CalPropsMatrix, which notes
 * the poses against that pivot; once Position, Rotation or Scale has been changed,
 * UpdatePropsTransform carries the change to each prop and its scene object.
 */
#include "terrain/props/PropCollection.h"

#include "terrain/props/PropPlacementControl.h"

namespace TileSystem {

void PropCollection::CalculatePivot() {
    constexpr float Largest = std::numeric_limits<float>::max();
    // Starts inside out, so that the first prop's box replaces it.
    Platform::Bounds bounds{Vector3(Largest), Vector3(-Largest)};
    for (const PropNode& node : PropNodes) {
        // BoxSize is half the footprint, so it reaches to both sides of the position.
        const Vector3 reach = Platform::FromGround(node->Value->BoxSize);
        bounds.Encapsulate(
            Platform::Bounds{node->Value->Position - reach, node->Value->Position + reach});
    }
    BoundingSize = std::max({bounds.Size().x, bounds.Size().z, 1.0f});
    Position = bounds.Center();

    const bool isSingle = PropNodes.size() == 1;
    Rotation = isSingle ? PropNodes[0]->Value->Rotation : Platform::IdentityRotation;
    Scale = isSingle ? PropNodes[0]->Value->Scale : Vector3(1);
}

void PropCollection::CalPropsMatrix() {
    PropsLocalMatrix.clear();
    for (const PropNode& node : PropNodes) {
        const PropItem& item = *node->Value;
        // A single prop has lent the pivot its rotation and scale, and noting them here too would
        // apply them twice.
        PropsLocalMatrix.push_back(
            PropNodes.size() == 1
                ? Matrix4(1)
                : Platform::Compose(item.Position - Position, item.Rotation, item.Scale));
    }
}

void PropCollection::UpdatePropsTransform(PropPlacementControl& control) const {
    const Matrix4 pivot = Platform::Compose(Position, Rotation, Scale);
    for (size_t i = 0; i < std::min(PropNodes.size(), PropsLocalMatrix.size()); ++i) {
        PropNodes[i]->Value->SetPose(pivot * PropsLocalMatrix[i]);
        control.UpdateProp(PropNodes[i]);
    }
}

}  // namespace TileSystem
