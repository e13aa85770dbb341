#pragma once

#include "tools/baker/Job.h"

namespace Baker {

/// Bakes a whole benchmark module on "GameData" from {"Roads": n}: n straight roads side by side,
/// with the same towers and the same stream of creeps on each, so that the size of the fight grows
/// and its density does not. Under autoplay a road holds over 250 living units for half a minute.
void BakeCrowd(Job& job);

}  // namespace Baker
