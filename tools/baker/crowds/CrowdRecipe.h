#pragma once

#include "tools/baker/Job.h"

namespace Baker {

/// Bakes a whole benchmark module on "GameData" from {"Roads": n}: n straight roads side by side,
/// with the same towers and the same stream of creeps on each, so that the size of the fight grows
/// and its density does not. Under autoplay a road holds over 250 living units for half a minute.
/// With {"OnOnePoint": m} as well, the level's script makes m grunts on one spot beside the first
/// road, and a ship at the far end of the field draws them all the same way.
void BakeCrowd(Job& job);

}  // namespace Baker
