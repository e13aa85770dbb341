#pragma once

#include <vector>

#include "engine/common/Types.h"
#include "platform/core/Json.h"

namespace QELM::Engine {

struct AbilityInfo;

/// Whether the menu stays open after the ability, with more of the same to buy.
bool IsRepeatable(const AbilityInfo& ability);

/// The details of the "Build Tower" events that using an ability raises. They are read from its
/// name: "Morph Archer R2" builds a tower, and "Tower Archer Enhance Range R1" enhances one.
std::vector<Platform::Json> BuildTowerEvents(const AbilityInfo& ability, const FVector& location);

}  // namespace QELM::Engine
