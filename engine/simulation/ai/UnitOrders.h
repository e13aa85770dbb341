#pragma once

#include "engine/simulation/ai/AiContext.h"

namespace QELM::Engine::Ai {

/// Carries out and clears a controllable unit's pending order; false when it does not. An order on
/// a vanished unit, on the unit itself or on its present target stays pending.
///
/// A move order makes its goal the unit's home, and the unit's pets follow.
bool ProcessGenericInputCmd(AiUnit& unit);

}  // namespace QELM::Engine::Ai
