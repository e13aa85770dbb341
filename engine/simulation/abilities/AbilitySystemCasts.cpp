// What the action queue asks of the ability system to start a cast and to finish it.

#include <algorithm>

#include "engine/components/Components.h"
#include "engine/data/SharedData.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/abilities/AbilityCost.h"
#include "engine/simulation/abilities/AbilitySystem.h"
#include "engine/simulation/weapons/WeaponSystemExtension.h"

namespace QELM::Engine {

// Gives a pointer into the caster's buffer, so that writing through it changes the slot itself, or
// null when no slot has the id.
AbilityBufferElement* AbilitySystem::FindSlot(int abilityId, Entity caster) const {
    auto& slots = Entities().GetBuffer<AbilityBufferElement>(caster);
    const auto found = std::ranges::find(slots, abilityId, &AbilityBufferElement::Id);
    return found != slots.end() ? &*found : nullptr;
}

// For callers to whom a missing slot is an error; they still get null and have to test for it.
AbilityBufferElement* AbilitySystem::FindSlotOrReport(int abilityId, Entity caster) const {
    AbilityBufferElement* slot = FindSlot(abilityId, caster);
    if (slot == nullptr) {
        Log::Error(
            "Start Ability Error: Cannot find ability with Id <{}> and name <{}> bound to entity "
            "<{}>",
            abilityId, AbilityOf(abilityId).Name, caster);
    }
    return slot;
}

bool AbilitySystem::AbilityCanBeCast(int abilityId, Entity caster) const {
    // The cost is worked out only for a slot that is ready.
    return AbilityIsReady(abilityId, caster) && AbilityHasEnoughCost(abilityId, caster);
}

bool AbilitySystem::AbilityIsReady(int abilityId, Entity caster) const {
    const AbilityBufferElement* slot = FindSlotOrReport(abilityId, caster);
    // The test is for any charge but zero; whether the slot is enabled is not looked at.
    return slot != nullptr && slot->Stage == AbilityStage::Ready && slot->CurrentCharge != 0;
}

bool AbilitySystem::AbilityIsInStage(int abilityId, Entity caster, AbilityStage stage) const {
    const AbilityBufferElement* slot = FindSlotOrReport(abilityId, caster);
    return slot != nullptr && slot->Stage == stage;
}

bool AbilitySystem::AbilityHasEnoughCost(int abilityId, Entity caster) const {
    return AbilityCost(AbilityOf(abilityId), caster, Entities(), m_sharedDataSystem->SharedData())
        .IsAffordable();
}

bool AbilitySystem::TryConsumeAbilityCost(int abilityId, Entity caster) {
    // One object both tests and pays, so the amounts taken are the ones that were found
    // affordable.
    AbilityCost cost(AbilityOf(abilityId), caster, Entities(), m_sharedDataSystem->SharedData());
    if (!cost.IsAffordable()) {
        return false;
    }
    cost.Pay();
    return true;
}

// Measures the level distance from caster to target and leaves the verdict to the ability's range
// mode. A caster without the slot gets false with no log, and an ability that takes no target is
// in range anywhere.
bool AbilitySystem::CheckRangeMode(int abilityId, Entity caster, Target& target) const {
    if (FindSlot(abilityId, caster) == nullptr) {
        return false;
    }
    const AbilityInfo& ability = AbilityOf(abilityId);
    if (ability.Type != Proto::Ability::TARGET) {
        return true;
    }
    const bool atUnit = target.Type == TargetType::Unit;
    const FVector origin = Entities().Get<PositionComponent>(caster).Value;
    const FVector way = target.GetLocation(Entities()) - origin;
    // The reach depends on the unit aimed at as well as on the ability, and the null entity stands
    // for no unit.
    const auto reachTo = [&](Entity unit) {
        return WeaponSystemExtension::ExtendedRange(ability.Range, caster, unit, Entities(),
                                                    ability.Proto.distance_check_mode(),
                                                    ability.Proto.distance_extend_mode());
    };
    // Comparing squares spares a root. An offset of 3 and 4 gives 25: a reach of 6 leaves -11,
    // which is in range, and a reach of 4 leaves 9, which is not.
    const auto squaredExcess = [&](FP reach) { return way.xz().sqrMagnitude() - reach * reach; };
    const bool inRange = squaredExcess(reachTo(atUnit ? target.Entity : Entity::Null)) <= 0;

    switch (ability.TargetRangeMode) {
        case Proto::Ability::NORMAL: return inRange;
        case Proto::Ability::CLAMP:
            // A location out of range is drawn in along its line: on level ground, with a range of
            // 5, a point 8 away ends up 5 away. A unit cannot be moved, so it has to be in range
            // as it is.
            if (!atUnit && !inRange) {
                target.Location = origin + way.normalized() * ability.Range;
            }
            return !atUnit || inRange;
        case Proto::Ability::MAX_RANGE:
            // A unit stays where it is and is measured against the reach for no unit, with a tiny
            // allowance.
            if (atUnit) {
                return squaredExcess(reachTo(Entity::Null)) <= FP::Epsilon;
            }
            // A location goes to the full reach even if it was nearer: with a reach of 6, a point
            // 2 away on level ground is moved to 6 away.
            target.Location = origin + way.normalized() * reachTo(Entity::Null);
            return true;
        default: return true;
    }
}

// Goes through all of the caster's slots before it starts anything: the slot to be cast must pass
// its validators, and each other slot must be free of conflict or give way. The first refusal ends
// the attempt.
bool AbilitySystem::TryStartAbility(int abilityId, Entity caster, const Target& target) {
    const AbilityInfo& ability = AbilityOf(abilityId);
    for (AbilityBufferElement& slot : Entities().GetBuffer<AbilityBufferElement>(caster)) {
        // An automatic cast was validated when it was chosen.
        const bool allowed = slot.Id == abilityId
                                 ? slot.CastType != Proto::Ability::MANUAL ||
                                       PassesManualValidators(ability, caster, target)
                                 : TryDisplace(ability, slot);
        if (!allowed) {
            return false;
        }
    }
    AbilityBufferElement* slot = FindSlotOrReport(abilityId, caster);
    if (slot != nullptr) {
        StartAbility(caster, target, *slot);
    }
    return slot != nullptr;
}

bool AbilitySystem::PassesManualValidators(const AbilityInfo& ability, Entity caster,
                                           const Target& target) const {
    // The validators decide in every build; only the message depends on the debug log.
    const DataReference* failed = FailingValidator(ability, caster, target);
    if (failed != nullptr && Build::OutputDebugLog()) {
        Log::Info("Cannot start ability <{}> since  validator <{}> has failed.", ability.Name,
                  failed->Name);
    }
    return failed == nullptr;
}

// Only an active cast of the same family stands in the way. It yields to a strictly higher
// priority: 4 cancels a running 3, but another 3 is refused and the running cast goes on.
bool AbilitySystem::TryDisplace(const AbilityInfo& ability, AbilityBufferElement& other) const {
    const AbilityInfo& rival = AbilityOf(other.Id);
    if (!other.IsActive() || rival.AbilityFamily.Id != ability.AbilityFamily.Id) {
        return true;
    }
    if (ability.Priority > rival.Priority) {
        // Only marks the slot; the cast is not wound up here.
        other.Stage = AbilityStage::OnCanceled;
        return true;
    }
    // An automatic ability that is refused leaves no message.
    if (ability.CastType != Proto::Ability::AUTO && Build::OutputDebugLog()) {
        Log::Warning("Cannot start ability <{}> since <{}> is current being cast.", ability.Name,
                     rival.Name);
    }
    return false;
}

// The direction is the full offset at this moment, neither normalized nor levelled. The target is
// kept on the caster and not in the slot, so a later start replaces it for the whole unit.
void AbilitySystem::StartAbility(Entity caster, const Target& target, AbilityBufferElement& slot) {
    slot.Stage = AbilityStage::OnStart;
    slot.TargetDirection =
        target.GetLocation(Entities()) - Entities().Get<PositionComponent>(caster).Value;
    Entities().Get<AbilityComponent>(caster).Target = target;
}

void AbilitySystem::SignalAbility(Entity caster, int abilityId, bool castSucceeded) {
    if (AbilityBufferElement* slot = FindSlot(abilityId, caster)) {
        // Sets the stage whatever it was before and leaves the charges as they are, so the outcome
        // takes effect when the stage is next handled.
        slot->Stage = castSucceeded ? AbilityStage::OnCastFinished : AbilityStage::OnCanceled;
    } else {
        Log::Error(
            "Signal Ability Error: Entity <{}> does not have ability with Id <{}>, and name <{}>",
            caster, abilityId, AbilityOf(abilityId).Name);
    }
}

}  // namespace QELM::Engine
