#pragma once

#include <span>

#include "engine/data/catalog/DataReference.h"
#include "engine/simulation/evaluators/ExpressionContext.h"

namespace QELM::Engine {

struct ValidatorBase;

/// Whether the validator holds in this situation, its negation applied. It changes no entity, but
/// it may search the grid and draw random numbers.
///
/// A search without a target unit is false, and so is a combination that leads back to itself.
bool Validate(const ValidatorBase& validator, const ExpressionContext& context);

/// Evaluates the validators in order, as far as the first that fails, and gives its reference.
/// One that the catalog does not know fails. Null when all hold.
const DataReference* FirstFailingValidator(std::span<const DataReference> validators,
                                           const ExpressionContext& context);

}  // namespace QELM::Engine
