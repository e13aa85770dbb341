#pragma once

#include "engine/simulation/ai/AiContext.h"

namespace QELM::Engine::Ai {

/// The step of a unit that takes orders. Left alone, a hero guards the area around its home, while
/// any other such unit fights what it sees from where it stands.
void UpdateGenericControllableBehavior(AiUnit& unit, bool isTdHero);

}  // namespace QELM::Engine::Ai
