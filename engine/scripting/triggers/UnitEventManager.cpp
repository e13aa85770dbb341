/*
 * Keeps triggers by unit, with the null entity as the key for any unit; a null unit therefore runs
 * the shared triggers once, where another unit runs its own first.
 */
#include "engine/scripting/triggers/UnitEventManager.h"

namespace QELM::Engine {
namespace {

constexpr Entity AnyUnit = Entity::Null;

}  // namespace

void UnitEventManagerBase::RemoveTrigger(Entity unit) {
    if (unit != AnyUnit) {
        EventManagerBase::RemoveTrigger(unit);
    }
}

bool UnitEventManagerBase::HasTriggers(Entity unit) const {
    return EventManagerBase::HasTriggers(AnyUnit) || EventManagerBase::HasTriggers(unit);
}

void UnitEventManagerBase::RunTriggers(Entity unit) const {
    m_event.Unit = unit;
    if (unit != AnyUnit) {
        EventManagerBase::RunTriggers(unit);
    }
    EventManagerBase::RunTriggers(AnyUnit);
}

}  // namespace QELM::Engine
