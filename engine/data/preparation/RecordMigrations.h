#pragma once

#include "engine/data/preparation/Migration.h"

/// Every deprecated field of each kind of record, and what becomes of it.
namespace QELM::Engine {

void Migrate(Proto::Unit& unit, const Migration& migration);
void Migrate(Proto::Weapon& weapon, const Migration& migration);
void Migrate(Proto::Behavior& behavior, const Migration& migration);
void Migrate(Proto::Effect& effect, const Migration& migration);
void Migrate(Proto::Validator& validator, const Migration& migration);
void Migrate(Proto::Ability& ability, const Migration& migration);
void Migrate(Proto::Actor& actor, const Migration& migration);
void Migrate(Proto::ActorEventMacro& macro, const Migration& migration);

}  // namespace QELM::Engine
