#pragma once

#include <cstdint>

#include "platform/geometry/Vector.h"

namespace QELM::Engine {

enum class SelectableState : uint8_t { Unselected, Selected };

/// Only the select and deselect actions change `State`.
struct SelectableComponent {
    SelectableState State = SelectableState::Unselected;
    int SelectableTypeId = 0;
    int SelectablePriority = 0;
};

/// Where a unit's models are, for the HUD to place bars and panels. World units.
struct UnitSelectionComponent {
    /// The middle of its selectable models, weighted by volume; its position when it has none.
    Platform::Vector3 Center;
    /// The height of their highest point; 0 when it has none.
    float Top = 0;
};

/// Marks the entity that stands on the ground under the pointer while an ability is aimed.
struct SplatComponent {
    int Ability = 0;
};

}  // namespace QELM::Engine
