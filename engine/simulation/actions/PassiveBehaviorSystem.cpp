/*
 * Walks the units that have both statistics and a behaviour buffer, once per update, and brings
 * each behaviour not yet marked for removal up to date. Its validators for disabling are tried
 * first, then whether the unit lives, then the validators for removal, and last the clocks. Only
 * clocks, counters and the removal mark are written in place. Effects and changes to the buffer go
 * through the action queue, so the lists keep their size while they are walked.
 */
#include "engine/simulation/actions/PassiveBehaviorSystem.h"

#include <algorithm>

#include "engine/components/TagComponents.h"
#include "engine/components/UnitComponent.h"
#include "engine/simulation/actions/ActionContext.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/effects/EffectCall.h"
#include "platform/core/Prefetch.h"

namespace QELM::Engine {
namespace {

/// How many units ahead the walk fetches behaviours. Most units have none, and cost nothing.
constexpr size_t ListsAhead = 32;

// An empty list gives false, so a behaviour without such validators is neither disabled nor
// removed by them. The first one that passes ends the search.
bool AnyPasses(const BehaviorInfo::References& validators, const EffectCall& call) {
    return std::ranges::any_of(validators, [&](const DataReference& validator) {
        return call.Passes(validator.Id, nullptr);
    });
}

}  // namespace

PassiveBehaviorSystem::PassiveBehaviorSystem()
    : ComponentSystemWithInitializer({.After = {"HitSystem"}, .Before = {"ActionSystem"}}) {}

// UnitComponent and UnitTagComponent are not required here, so units without them are walked too;
// OnUpdate then passes null rows for them.
void PassiveBehaviorSystem::OnCreate() {
    m_entityQuery = GetEntityQuery<UnitStatsComponent, Buffer<Element>>();
}

void PassiveBehaviorSystem::InitializeCrossReferences() {
    Fetch(m_actionSystem);
}

// Each unit's behaviours lie apart on the heap: those of a unit further on are asked for now. The
// unit's own records that a behaviour's call reads are taken from the rows of the walk.
void PassiveBehaviorSystem::OnUpdate() {
    const FP deltaTime = m_actionSystem->Context().Input.DeltaTime();
    for (const Platform::Ecs::Chunk& chunk : m_entityQuery.Chunks()) {
        const auto units = chunk.Entities();
        const auto stats = chunk.Components<UnitStatsComponent>();
        const auto lists = chunk.Buffers<Element>();
        const auto owners = chunk.ComponentsIfAny<UnitComponent>();
        const auto tags = chunk.ComponentsIfAny<UnitTagComponent>();
        for (size_t row = 0; row < units.size(); ++row) {
            // The test keeps the look-ahead inside the chunk: with 40 rows, rows 0 to 7 fetch the
            // lists of rows 32 to 39, and the later rows fetch nothing.
            if (row + ListsAhead < units.size()) {
                Platform::PrefetchElements(lists[row + ListsAhead]);
            }
            const OwnRows own{Platform::Ecs::RowIfAny(owners, row),
                              Platform::Ecs::RowIfAny(tags, row)};
            for (Element& element : lists[row]) {
                // A marked element is only waiting for its queued removal. Updating it again would
                // queue its effects and its removal a second time.
                if (element.RemoveState != PassiveBehaviorRemoveState::Remove) {
                    UpdateBehavior(units[row], own, stats[row].Alive(), element, deltaTime);
                }
            }
        }
    }
}

EffectCall PassiveBehaviorSystem::OnSelf(Entity unit, const OwnRows& own) {
    ActionContext& context = m_actionSystem->Context();
    // The shortcut needs both rows; with either one null, the call has to find the records by
    // itself.
    if (own.Owner == nullptr || own.Tags == nullptr) {
        return EffectCall::OnSelf(context, unit);
    }
    return EffectCall::OnSelf(context, unit, *own.Owner, *own.Tags);
}

void PassiveBehaviorSystem::UpdateBehavior(Entity unit, const OwnRows& own, bool alive,
                                           Element& element, FP deltaTime) {
    ActionContext& context = m_actionSystem->Context();
    const BehaviorInfo& info = *context.Data().BehaviorData.GetBehavior(element.BehaviorId);

    // Made even when there are no validators: a caster uses up a tree id, and those scope tags.
    const EffectCall self = OnSelf(unit, own);

    if (!info.BehaviorValidatorsDisable().empty()) {
        // A passing validator means disabled. `Enabled` is only compared here, not written, so an
        // action is queued just on a change, and AdvanceTime still sees the old state in this
        // update.
        const bool enabled = !AnyPasses(info.BehaviorValidatorsDisable(), self);
        if (enabled && !element.Enabled) {
            m_actionSystem->EnqueueEnablePassiveBehaviorAction(element.BehaviorId, unit);
        } else if (!enabled && element.Enabled) {
            m_actionSystem->EnqueueDisablePassiveBehaviorAction(element.BehaviorId, unit);
        }
    }
    // A dead unit's behaviour goes without being aged, so neither a periodic effect nor an expiry
    // is queued for it here.
    if (!alive) {
        QueueRemoval(unit, element);
        return;
    }
    if (AnyPasses(info.BehaviorValidatorsRemove(), self)) {
        QueueRemoval(unit, element);
    }
    AdvanceTime(unit, element, deltaTime);
}

void PassiveBehaviorSystem::AdvanceTime(Entity unit, Element& element, FP deltaTime) {
    // Both clocks stand still together while the behaviour is disabled, unless it is set to run
    // on.
    if (element.Enabled || element.UpdateDurationWhileDisabled) {
        element.Progress += deltaTime;
        element.PeriodicProgress += deltaTime;
    }
    // Subtracting the interval keeps the overshoot: with an interval of 1 and progress of 1.25,
    // 0.25 counts towards the next. One call handles one interval at most. A disabled behaviour
    // whose clocks run uses up the interval but not the count. A negative count moves away from
    // zero, so it sets no limit.
    if (element.PeriodicInterval > 0 && element.PeriodicProgress >= element.PeriodicInterval) {
        if (element.PeriodicEffectCount != 0 && element.Enabled) {
            QueueEffect(element.PeriodicEffect, unit);
            --element.PeriodicEffectCount;
        }
        element.PeriodicProgress -= element.PeriodicInterval;
    }
    // A duration of zero or less does not run out. The expiry effect needs an enabled behaviour,
    // but the expiry action and the removal are queued either way.
    if (element.Duration > 0 && element.Progress >= element.Duration) {
        if (element.ExpireEffect > 0 && element.Enabled) {
            QueueEffect(element.ExpireEffect, unit);
        }
        m_actionSystem->EnqueueExpirePassiveBehaviorAction(element.BehaviorId, unit);
        QueueRemoval(unit, element);
    }
    // This cooldown runs even while the behaviour is disabled. It may end a little below zero,
    // which counts as over here.
    if (element.DamageResponseStatus.RemainingCooldown > 0) {
        element.DamageResponseStatus.RemainingCooldown -= deltaTime;
    }
}

void PassiveBehaviorSystem::QueueEffect(int effectId, Entity unit) {
    m_actionSystem->EnqueueEffect(effectId, EffectCaster::OtherCaster(unit, Entities()), unit,
                                  unit);
}

void PassiveBehaviorSystem::QueueRemoval(Entity unit, Element& element) {
    m_actionSystem->EnqueueRemovePassiveBehaviorAction(element.BehaviorId, unit);
    element.RemoveState = PassiveBehaviorRemoveState::Remove;
}

}  // namespace QELM::Engine
