#pragma once

#include <vector>

#include "engine/simulation/effects/EffectCall.h"

namespace QELM::Engine {

/// Finds the units that an area-search effect picks out, and shows the search to the actors.
/// `found` must be empty; it gets them in the filter's order, no more than the effect's maximum.
///
/// Returns their number, which is 0 too when the search has no centre. Throws when it has no shape.
int AreaSearch(const EffectAreaSearch& effect, const EffectCall& call, std::vector<Entity>& found);

}  // namespace QELM::Engine
