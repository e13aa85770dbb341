/*
 * Turns an effect id into a call of the handler for its kind, under limits on nesting and on the
 * frame's budget. Handlers that apply further effects come back through ApplyEffect, so one outer
 * call can unfold into a tree on the C++ stack. Depth and skip counts live in the runner and are
 * shared by that whole tree; they return to zero when the outermost call ends. A delayed unit-list
 * enumeration re-enters by a separate path, which calls its handler directly.
 */
#include "engine/simulation/effects/EffectRunner.h"

#include "engine/components/EnumNames.h"
#include "engine/simulation/actions/Action.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/effects/EffectHandlers.h"

namespace QELM::Engine {
namespace {

// Kind is deduced from the handler's first parameter, so the cast always matches the handler. That
// the handler fits the effect's type is up to the case in Dispatch.
template <typename Kind>
ApplyEffectResult Run(ApplyEffectResult (*handler)(const Kind&, const EffectCall&),
                      const EffectBase& effect, const EffectCall& call) {
    return handler(effect.As<Kind>(), call);
}

ApplyEffectResult Dispatch(const EffectBase& effect, const EffectCall& call) {
    switch (effect.EffectType()) {
        case EffectType::None:
            Log::Error(
                Platform::LogSubject::Defined(effect.Name, "Effect.json"),
                "Effect System Error: Invalid effect <{}> sent to cast. Effect type is <None>.",
                effect.Name);
            // The error is already logged, and Success keeps ApplyEffect from adding a failure
            // warning to it.
            return ApplyEffectResult::Success;
        case EffectType::Set: return Run(ApplySet, effect, call);
        case EffectType::LaunchMissile:
            return call.Context.Missiles.ApplyEffectLaunchMissile(
                effect.As<EffectLaunchMissile>(), call.Caster, call.Source, call.Target);
        case EffectType::Damage: return Run(ApplyEffectDamage, effect, call);
        case EffectType::AreaSearch: return Run(ApplyEffectAreaSearch, effect, call);
        case EffectType::Persistent: return Run(ApplyEffectPersistent, effect, call);
        case EffectType::Kill:
            return call.Context.LifeCycle.ApplyDeath(call.Caster, call.Source, call.Target);
        case EffectType::Spawn: return Run(ApplyEffectSpawn, effect, call);
        case EffectType::SpawnTroop: return Run(ApplyEffectSpawnTroop, effect, call);
        case EffectType::Morph: return Run(ApplyEffectMorph, effect, call);
        case EffectType::MorphTroop: return Run(ApplyEffectMorphTroop, effect, call);
        case EffectType::ApplyBehavior: return Run(ApplyEffectApplyBehavior, effect, call);
        case EffectType::RemoveBehavior: return Run(ApplyEffectRemoveBehavior, effect, call);
        case EffectType::ApplyTag: return Run(ApplyEffectApplyTag, effect, call);
        case EffectType::RemoveTag: return Run(ApplyEffectRemoveTag, effect, call);
        case EffectType::SwitchEffect: return Run(ApplyEffectSwitch, effect, call);
        case EffectType::SetWaypoints: return Run(ApplyEffectSetWaypoints, effect, call);
        case EffectType::Disengage: return Run(ApplyEffectDisengage, effect, call);
        case EffectType::Sell: return Run(ApplyEffectSell, effect, call);
        case EffectType::Heal: return Run(ApplyEffectHeal, effect, call);
        case EffectType::AddGold: return Run(ApplyEffectAddGold, effect, call);
        case EffectType::Teleport: return Run(ApplyEffectTeleport, effect, call);
        case EffectType::TeleportAlongWaypoint:
            return Run(ApplyEffectTeleportAlongWaypoint, effect, call);
        case EffectType::SetRallyPoint: return Run(ApplyEffectSetRallyPoint, effect, call);
        case EffectType::EnumerateUnitList: {
            const auto& enumeration = effect.As<EffectEnumerateUnitList>();
            // The first run starts with the record's full step count; a run resumed by
            // ApplyEffectWithParameter takes the count from its action.
            return ApplyEffectEnumerateUnitList(enumeration, call, enumeration.StepCount);
        }
        case EffectType::SetBounty: return Run(ApplyEffectChangeBounty, effect, call);
        case EffectType::ModifyUnitProperty: return Run(ApplyModifyUnitProperty, effect, call);
        case EffectType::Remove: return Run(ApplyEffectRemove, effect, call);
        case EffectType::Stop: return Run(ApplyEffectStop, effect, call);
    }
    // Reached by types without a case above. The switch has no default, so a new effect type needs
    // its own case here.
    Log::Error("Does not support effect type: {}", NameOf(effect.EffectType()));
    return ApplyEffectResult::Success;
}

// Takes an untyped pointer to fit the blame record, which is given the effect's address. The
// pointer must be to an EffectBase, as ApplyEffect passes it.
std::string DescribeEffect(const void* effect) {
    return "the effect " + static_cast<const EffectBase*>(effect)->Name;
}

}  // namespace

/// One level of depth, given back also when a handler throws.
class EffectRunner::Nesting {
public:
    explicit Nesting(EffectRunner& runner) : m_runner(runner) { ++m_runner.m_depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

    ~Nesting() {
        // Skips are counted for the outermost effect as a whole, so they are cleared only when
        // depth is back at zero. Clearing them at an inner level would let a forking cycle start
        // its count again and again.
        if (--m_runner.m_depth == 0) {
            m_runner.m_skips = 0;
        }
    }

private:
    EffectRunner& m_runner;
};

void EffectRunner::ApplyEffect(int effectId, const EffectCaster& caster, const EffectSource& source,
                               const Target& target) {
    const EffectBase& effect = m_context.Data().EffectData.GetEffect(effectId);
    FrameBudget& budget = m_context.Actions.Budget();
    // The order matters: once the budget has stopped, MayNest is not asked, so no skip is counted
    // or logged.
    if (budget.Stopped() || !MayNest(effect)) {
        return;
    }
    // Taken after MayNest has agreed, so a skipped effect leaves the depth as it was. Both guards
    // last until the end of the call and so also cover the script's triggers.
    const Nesting nesting(*this);
    const FrameBudget::Blame blame(budget, {&effect, DescribeEffect});
    if (!budget.Spend(FrameBudget::Kind::Effects)) {
        return;
    }
    const ApplyEffectResult result = Dispatch(effect, {m_context, caster, source, target});
    // Relies on the order of the enumerators: EffectFailure and those before it stay silent. A
    // unit that was named but has since gone gives EffectFailure, for example, and is not logged.
    if (result > ApplyEffectResult::EffectFailure && Build::OutputDebugLog()) {
        Log::Warning("Apply effect <{}> with type <{}> failed: <{}>. ", effect.Name,
                     NameOf(effect.EffectType()), NameOf(result));
    }
    // Asked again because the handler, or effects nested in it, may have used up the budget in the
    // meantime.
    if (!budget.Stopped()) {
        m_context.Script->OnEffect(effect);
    }
}

// Depth is the number of effects already open around this one. At 255 the effect still runs, as
// the 256th level; at 256 it is skipped. After 1024 skips the first test refuses effects at
// shallower levels too, until the outermost one ends.
bool EffectRunner::MayNest(const EffectBase& effect) {
    if (m_skips >= MaxSkips) {
        return false;
    }
    if (m_depth < MaxDepth) {
        return true;
    }
    // Logs the first skip under an outermost effect and merely counts the others, so a cycle does
    // not flood the log.
    if (m_skips++ == 0) {
        Log::Error(
            Platform::LogSubject::Defined(effect.Name, "Effect.json"),
            "Effect <{}> is nested more than {} deep and is skipped. Look for a cycle in the "
            "effects or behaviors that lead to it.",
            effect.Name, MaxDepth);
    }
    return false;
}

void EffectRunner::ApplyEffectWithParameter(const Action& action) {
    const EffectBase& effect = m_context.Data().EffectData.GetEffect(action.EffectId);
    // The handler is called directly, so the script's trigger does not fire again for the later
    // steps of an enumeration.
    if (effect.EffectType() == EffectType::EnumerateUnitList) {
        ApplyEffectEnumerateUnitList(effect.As<EffectEnumerateUnitList>(),
                                     {m_context, action.Caster, action.EffectSource, action.Target},
                                     action.StepCount);
    }
}

}  // namespace QELM::Engine
