#pragma once

#include <string>

#include "platform/core/FieldTable.h"
#include "platform/geometry/GeometryValues.h"

namespace QELM::KXEditor {

/// The two kinds of placed unit. A placement's kind follows from its name.
enum class UnitType { TowerSlot = 5, Ship = 6 };

/// A unit as it stands on the map in the editor.
struct Unit {
    static void Describe(Platform::FieldTable<Unit>& table);

    /// The name of its type.
    std::string UnitId;
    Platform::Vector3 Position{0};
    Platform::Quaternion Rotation = Platform::IdentityRotation;
};

}  // namespace QELM::KXEditor
