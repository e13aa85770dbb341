#pragma once

#include "engine/common/Types.h"

namespace QELM::Engine {

enum class SelectionMode { PreSelection, TargetSelection };
enum class MousePositionType { OutOfBound, InBound };
enum class TargetingSourceType { Selected, Unit };
enum class TargetingTargetType { Unit, Location, UnitOrLocation };
enum class PreSelectionType { Single, Multiple };

/// Where the local player points, and what for.
struct SelectionStatus {
    /// `TargetSelection` while an ability waits for its target.
    SelectionMode Mode = SelectionMode::PreSelection;
    /// `OutOfBound` while there is no pointer, as between touches.
    Engine::MousePositionType MousePositionType = Engine::MousePositionType::OutOfBound;
    /// Who casts the waiting ability: the selected units, or `TargetingEntity`.
    Engine::TargetingSourceType TargetingSourceType = Engine::TargetingSourceType::Selected;
    Engine::TargetingTargetType TargetingTargetType = Engine::TargetingTargetType::Unit;
    /// Dragging the finger may move the camera.
    Bool AllowPan;
    int TargetingAbility = 0;
    Entity TargetingEntity;
    FVector SelectionRayStart;
    FVector SelectionRayDirection;
    Engine::PreSelectionType PreSelectionType = Engine::PreSelectionType::Single;

    bool IsTargeting() const { return Mode == SelectionMode::TargetSelection; }

    void PointAlong(const FVector& rayStart, const FVector& rayDirection) {
        MousePositionType = Engine::MousePositionType::InBound;
        SelectionRayStart = rayStart;
        SelectionRayDirection = rayDirection;
    }
};

}  // namespace QELM::Engine
