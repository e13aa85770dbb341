#pragma once

#include "engine/data/effects/EffectBase.h"

namespace QELM::Engine {

class SharedData;

/// Finds what the effect names in the other catalogs, and logs what it cannot find. Returns false
/// only for the findings that count as failures.
bool ResolveEffect(EffectBase& effect, const SharedData& data);

}  // namespace QELM::Engine
