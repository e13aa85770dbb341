#pragma once

#include <optional>
#include <string_view>

#include "engine/data/actors/ActorActionItem.h"

namespace QELM::Engine {

class SharedData;

/// The term of an actor's event, with its reference unresolved. Nothing for a record without kind.
std::optional<ActorActionTerm> ReadTerm(const Proto::ActorTerm& record);

/// Finds the id of what the term names. An unknown name is logged and, unless it is an effect's,
/// makes the result false.
bool ResolveTerm(ActorActionTerm& term, std::string_view actorName, const SharedData& data);

}  // namespace QELM::Engine
