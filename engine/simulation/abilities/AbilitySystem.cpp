/*
 * Walks the units that its query matches, hands each to the update job, and then works off the
 * queues that the job was given. Automatic candidates are weighed first, and at most one becomes a
 * request to start. Start and stop events then go to the actors, and last the pending casts are
 * passed on or cancelled. Starts and executions are not carried out here but enqueued with the
 * action system, which comes later in the frame. The candidates are emptied before each walk, the
 * other two queues once they have been worked off.
 */
#include "engine/simulation/abilities/AbilitySystem.h"

#include <algorithm>
#include <limits>

#include "engine/components/Components.h"
#include "engine/components/WeaponComponent.h"
#include "engine/data/SharedData.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/evaluators/Validation.h"
#include "engine/simulation/hooks/ActorEventSink.h"
#include "platform/core/Prefetch.h"

namespace QELM::Engine {
namespace {

/// How many units ahead the update fetches ability slots, and then the record of the units whose
/// slots recharge. A unit's update is short, and its slots lie far from where the walk is.
constexpr size_t SlotsAhead = 16;
// Has to stay below SlotsAhead, because choosing whether to fetch the record already reads the
// slots.
constexpr size_t RecordsAhead = 8;

/// Whether the update will read the unit's cooldown modifier.
bool IsRecharging(const Buffer<AbilityBufferElement>& slots) {
    // One slot below its maximum is enough. A slot without limit holds 1 of the largest int at
    // first, so it counts as recharging too.
    return std::ranges::any_of(slots, [](const AbilityBufferElement& slot) {
        return slot.CurrentCharge < slot.MaxCharge;
    });
}

}  // namespace

AbilitySystem::AbilitySystem()
    : JobComponentSystemWithInitializer({.After = {"WeaponSystem"}, .Before = {"EffectSystem"}}) {}

void AbilitySystem::InitializeCrossReferences() {
    Fetch(m_actionSystem, m_actorSystem, m_sharedDataSystem, m_inputSystem);
    m_contexts = ExpressionContextFactory(GetWorld());
    m_entityQuery = GetEntityQuery<UnitStatsComponent, AbilityComponent, MovementComponent,
                                   WeaponComponent, Buffer<AbilityBufferElement>>();
}

AbilityBufferElement AbilitySystem::NewSlot(const AbilityInfo& ability) {
    // A maximum of 3 gives 3 of 3 charges, and -1 gives 1 of the largest int, both ready. A
    // maximum of 0 gives 0 of 0, and the slot begins without a charge.
    const bool unlimited = ability.MaxCharge < 0;
    return {.Id = ability.Id,
            .CastType = ability.CastType,
            .PrepTime = ability.PrepTime,
            .FinishTime = ability.FinishTime,
            .Period = ability.Period,
            .Enabled = !ability.Proto.disabled(),
            .Hide = ability.Proto.hide(),
            .CurrentCharge = unlimited ? 1 : ability.MaxCharge,
            .MaxCharge = unlimited ? std::numeric_limits<int>::max() : ability.MaxCharge,
            .Stage = ability.MaxCharge != 0 ? AbilityStage::Ready : AbilityStage::NoCharge};
}

void AbilitySystem::OnUpdate() {
    // Candidates hold for one frame only; those that lost last time have to be queued again.
    m_autoAbilityValidateQueue.clear();
    const AbilityUpdateJob job{m_inputSystem->DeltaTime(), m_autoAbilityValidateQueue,
                               m_castAbilityQueue, m_abilityStartAnimationQueue};
    for (const Platform::Ecs::Chunk& chunk : m_entityQuery.Chunks()) {
        const auto units = chunk.Entities();
        const auto stats = chunk.Components<UnitStatsComponent>();
        const auto abilities = chunk.Components<AbilityComponent>();
        const auto movements = chunk.Components<MovementComponent>();
        const auto slots = chunk.Buffers<AbilityBufferElement>();
        for (size_t row = 0; row < units.size(); ++row) {
            // Each unit's ability slots lie apart on the heap: ask for those of a unit further on
            // now, and for the record of a nearer one once its slots have come.
            if (row + SlotsAhead < units.size()) {
                Platform::PrefetchElements(slots[row + SlotsAhead]);
            }
            // The slots of row 16 are asked for at row 0 and read here at row 8, when they have
            // had time to arrive.
            if (row + RecordsAhead < units.size() && IsRecharging(slots[row + RecordsAhead])) {
                Platform::PrefetchWhole(abilities[row + RecordsAhead].CooldownModifier);
            }
            job.Execute(units[row], stats[row], abilities[row], movements[row], slots[row]);
        }
    }
    // Must wait for the end of the walk, since the choice is made among the candidates of all
    // units.
    ProcessAutoAbilityQueue();
    ProcessPlayAnimationQueue();
    ProcessCastAbilityQueue();
}

const AbilityInfo& AbilitySystem::AbilityOf(int abilityId) const {
    return m_sharedDataSystem->SharedData().AbilityData.GetAbility(abilityId);
}

// The existence test comes first, so that the target's components are read only if it is still
// there. The caster's are read without a test.
bool AbilitySystem::FilterIncludes(const AbilityInfo& ability, Entity caster, Entity target) const {
    return Entities().Exists(target) &&
           UnitFilterExtensions::Includes(
               ability.TargetFilter, Entities().Get<UnitComponent>(caster),
               Entities().Get<UnitComponent>(target), Entities().Get<UnitStatsComponent>(target));
}

// Null means that no validator failed. The caster serves as both cause and source of the
// evaluation.
const DataReference* AbilitySystem::FailingValidator(const AbilityInfo& ability, Entity caster,
                                                     const Target& target) const {
    const auto cause = EffectCaster::AbilityCaster(caster, Entities());
    const auto source = EffectSource::UnitEffectSource(caster, Entities());
    return FirstFailingValidator(ability.ValidatorRefs, m_contexts.Make(cause, source, target));
}

// Picks the candidate of the highest priority that can be cast now. The caster is its own target
// in the filter, the validators and the start that is enqueued.
void AbilitySystem::ProcessAutoAbilityQueue() {
    AutoAbilityValidateCmd best;
    int bestPriority = std::numeric_limits<int>::min();
    for (const auto& [abilityId, caster] : m_autoAbilityValidateQueue) {
        // A corpse that won the frame's one start would be refused, and keep everyone waiting.
        const auto* stats = Entities().TryGet<UnitStatsComponent>(caster);
        if (stats == nullptr || !stats->Alive()) {
            continue;
        }
        const AbilityInfo& ability = AbilityOf(abilityId);
        // The comparison of priorities comes first, so the costlier tests run only for a candidate
        // that would take the lead. It is strict, so the earlier of two equals wins: with
        // priorities 2, 5 and 5, all castable, the second is started.
        if (ability.Priority > bestPriority && FilterIncludes(ability, caster, caster) &&
            FailingValidator(ability, caster, EntityTarget(caster)) == nullptr &&
            AbilityCanBeCast(abilityId, caster)) {
            best = {abilityId, caster};
            bestPriority = ability.Priority;
        }
    }
    // The caster is still null when no candidate passed.
    if (!best.Caster.IsNull()) {
        m_actionSystem->EnqueueStartAbility(best.AbilityId, best.Caster, best.Caster, 0);
    }
}

void AbilitySystem::ProcessPlayAnimationQueue() {
    for (const StartAbilityAnimationCmd& command : m_abilityStartAnimationQueue) {
        // The caster may be gone by now, and its event is then dropped.
        const auto* unit = Entities().TryGet<UnitComponent>(command.Caster);
        if (unit == nullptr) {
            continue;
        }
        if (command.IsStart) {
            // The direction loses its height before it is normalized, so actors get a level one.
            m_actorSystem->EnqueueUnitAbilityStartEvent(command.Caster, command.AbilityId, *unit,
                                                        command.Direction.x0z().normalized(),
                                                        command.Duration);
        } else {
            m_actorSystem->EnqueueUnitAbilityStopEvent(command.Caster, command.AbilityId, *unit);
        }
    }
    m_abilityStartAnimationQueue.clear();
}

// Settles each pending cast in one of three ways: it is dropped when its slot is gone, passed on
// when the target is acceptable, and otherwise cancelled.
void AbilitySystem::ProcessCastAbilityQueue() {
    for (const CastAbilityCmd& command : m_castAbilityQueue) {
        auto* slots = Entities().TryGet<Buffer<AbilityBufferElement>>(command.Caster);
        // The command names its slot by position, which has to be checked against the buffer as it
        // is now.
        if (slots == nullptr || command.AbilityIndex >= std::ssize(*slots)) {
            continue;
        }
        const AbilityInfo& ability = AbilityOf(command.AbilityId);
        // A location has no unit to filter, so it goes straight on. Any other target must still
        // exist and pass the filter at this moment, whatever held when the cast began.
        if (command.Target.Type == TargetType::Location ||
            FilterIncludes(ability, command.Caster, command.Target.Entity)) {
            m_actionSystem->EnqueueExecuteAbility(ability.Id, command.Caster, command.Target);
            continue;
        }
        (*slots)[command.AbilityIndex].Stage = AbilityStage::OnCanceled;
        if (Build::OutputDebugLog()) {
            Log::Warning(
                "Ability with name <{}> cannot be cast on this target. Target no longer exists or "
                "filter failed.",
                ability.Name);
        }
    }
    m_castAbilityQueue.clear();
}

}  // namespace QELM::Engine
