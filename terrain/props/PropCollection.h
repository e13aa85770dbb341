#pragma once

#include "terrain/props/PropItem.h"

namespace TileSystem {

class PropPlacementControl;

/// Selected props, which the editor moves as one about their pivot.
struct PropCollection {
    /// Puts the pivot in the middle of the props. A single one lends it its rotation and scale.
    void CalculatePivot();

    /// Notes where each prop stands from the pivot.
    void CalPropsMatrix();

    /// Moves the props to where the pivot now puts them.
    void UpdatePropsTransform(PropPlacementControl& control) const;

    std::vector<PropNode> PropNodes;
    std::vector<Matrix4> PropsLocalMatrix;

    Vector3 Position{0};
    Quaternion Rotation = Platform::IdentityRotation;
    Vector3 Scale{1};
    float BoundingSize = 1;
};

}  // namespace TileSystem
