#pragma once

#include <memory>

#include "engine/data/effects/EffectBase.h"

namespace QELM::Engine {

/// The effect object for a record, without an id and without links to other effects. Null, after
/// a line in the log, for a record that cannot be run.
std::unique_ptr<EffectBase> ReadEffect(const std::string& name, const Proto::Effect& record);

}  // namespace QELM::Engine
