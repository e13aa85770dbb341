/*
 * Matches the rules of an actor record against events and runs the actions of those that fit.
 * ProcessCreateEvent needs no node and can only make actors, while ProcessPendingEvents drains a
 * node's queue through ProcessEvent, which hands the actions of fitting rules to RunActions. Each
 * of these last three returns true as soon as the node may be gone, and its caller then leaves
 * without touching the node again. One controller serves many actors, so the match it stores
 * belongs to the latest matching rule, not to an actor.
 */
#include "engine/presentation/controllers/BaseActorController.h"

#include <algorithm>

#include "engine/presentation/ActorSystem.h"
#include "engine/presentation/controllers/ActionRunner.h"

namespace QELM::Engine::Presentation {
namespace {

bool CreatesSelf(const ActorAction& action) {
    return action.Type == ActorActionType::Create && action.Target.empty();
}

// An id of 0 in the rule is a wildcard: wanted 0 accepts 7, while wanted 5 accepts only 5.
bool IsAnyOr(const DataReference& wanted, int id) {
    return wanted.Id == 0 || wanted.Id == id;
}

bool HasId(const ActorNode::ByName<int>& ids, std::string_view name, int id) {
    const auto found = ids.find(name);
    return found != ids.end() && found->second == id;
}

/// For a term and an event of the same type.
bool DetailsMatch(const ActorNode* node, const ActorActionTerm& term, const ActorEvent& event) {
    using enum ActorEventType;
    switch (event.Type) {
        case UnitWeaponStart:
        case UnitWeaponStop:
        case UnitWeaponDamagePoint: return IsAnyOr(term.WeaponRef, event.WeaponId);
        case UnitAbilityStart:
        case UnitAbilityStop:
        case UnitAbilityTargetingOn:
        case UnitAbilityTargetingOff: return IsAnyOr(term.AbilityRef, event.AbilityId);
        case UnitChildrenSelectionOn:
        case UnitChildrenSelectionOff: return IsAnyOr(term.UnitRef, event.UnitTypeId);
        case SelectionOn:
        case SelectionOff: return term.SelectionType == event.SelectionType;
        case BehaviorOn:
        // Behaviors, effects and clips are compared exactly, so an id of 0 in the rule is no
        // wildcard here.
        case BehaviorOff: return term.BehaviorRef.Id == event.BehaviorId;
        case PersistentEffectOn:
        case PersistentEffectOff: return term.EffectRef.Id == event.EffectId;
        case AnimationFinish: return term.ClipId == event.ClipId;
        case OnTimer:
            return node != nullptr &&
                   HasId(node->TimerNameToIds, term.Proto.on_timer().name(), event.TimerId);
        case OnCustomEvent:
            return node != nullptr &&
                   HasId(node->EventIds, term.Proto.on_custom_event().identifier(), event.EventId);
        default: return true;
    }
}

// Start and stop of weapon 7 both give {Weapon, 7}, which lets a stop find the clip that its start
// set going. Events not listed, ability targeting included, share the default key.
AnimationClipKeyData ClipKeyOf(const ActorEvent& event) {
    using enum ActorEventType;
    switch (event.Type) {
        case UnitWeaponStart:
        case UnitWeaponStop:
        case UnitWeaponDamagePoint: return {AnimationClipKeyDataType::Weapon, event.WeaponId};
        case UnitAbilityStart:
        case UnitAbilityStop: return {AnimationClipKeyDataType::Ability, event.AbilityId};
        default: return {};
    }
}

/// Those after the first that fails are not evaluated, and so draw no random numbers.
bool ConditionsHold(const ActorActionItem& item, const ActorNode& node) {
    return std::all_of(item.Conditions.begin(), item.Conditions.end(),
                       [&](const auto& condition) { return node.GetValue(condition) != 0; });
}

}  // namespace

ActorPlacement ActorPlacement::FromProto(const Proto::ActorAction::CreateActor& record) {
    return {NamesIn(record.aliases()), record.host_site(), NamesIn(record.host_site_operations())};
}

BaseActorController::BaseActorController(ActorSystem& system, const ActorInfo& data)
    : System(system), ActorName(data.ActorName), ActionItems(data.ActionItems) {
    for (const ActorActionItem& item : ActionItems) {
        if (std::ranges::any_of(item.Actions, CreatesSelf)) {
            // The pointer aims into the record's own list, which must neither move nor change
            // while the controller lives.
            CreateItems.push_back(&item);
        }
    }
}

void BaseActorController::RegisterCreateTerms(CreateTerms& terms) {
    for (const ActorActionItem* item : CreateItems) {
        auto& controllers = terms[item->Term.EventType];
        // Two rules for one event type leave one entry here. ProcessCreateEvent walks the create
        // rules itself, so a second entry would make their actors twice.
        if (std::ranges::find(controllers, this) == controllers.end()) {
            controllers.push_back(this);
        }
    }
}

void BaseActorController::ProcessCreateEvent(ActorScope& scope, const ActorEvent& event) {
    for (const ActorActionItem* item : CreateItems) {
        // Without a root there is no node to read values from, so the conditions are skipped and
        // the match alone decides.
        if (!MatchActionTerm(nullptr, item->Term, event) ||
            (scope.Root != nullptr && !ConditionsHold(*item, *scope.Root))) {
            continue;
        }
        for (const ActorAction& action : item->Actions) {
            if (CreatesSelf(action)) {
                // The root is read afresh for each action: in an empty scope the first actor
                // becomes the root, and the next is made under it.
                CreateActor(scope, scope.Root, ActorPlacement::FromProto(action.Proto.create()));
            }
        }
    }
}

bool BaseActorController::ProcessPendingEvents(ActorScope& scope, ActorNode& node) {
    while (!node.PendingEvents.empty()) {
        // A copy, because pop destroys the front element while the event is still needed.
        const ActorEvent event = node.PendingEvents.front();
        node.PendingEvents.pop();
        if (ProcessEvent(scope, node, event) || scope.IsOverrun()) {
            return true;
        }
    }
    return false;
}

bool BaseActorController::ProcessEvent(ActorScope& scope, ActorNode& node,
                                       const ActorEvent& event) {
    if (event.Type == ActorEventType::ActorDestroy) {
        Destroy(scope, node);
        return true;
    }
    if (OnEvent(scope, node, event)) {
        return true;
    }
    // A match does not end the search: later rules for the same event also run, in record order,
    // until one destroys the node.
    for (const ActorActionItem& item : ActionItems) {
        if (MatchActionTerm(&node, item.Term, event) && ConditionsHold(item, node) &&
            RunActions(scope, node, event, item.Actions)) {
            return true;
        }
    }
    return false;
}

bool BaseActorController::RunActions(ActorScope& scope, ActorNode& node, const ActorEvent& event,
                                     std::span<const ActorAction> actions) {
    const ActionRunner runner(scope, node, event);
    for (const ActorAction& action : actions) {
        // Self-destruction drops the actions after it: of log, destroy, timer, only the log is
        // carried out. Destroying a named target goes to the runner, and the list continues.
        if (action.Type == ActorActionType::Destroy && action.Target.empty()) {
            Destroy(scope, node);
            return true;
        }
        runner.Run(action);
    }
    return false;
}

bool BaseActorController::MatchActionTerm(const ActorNode* node, const ActorActionTerm& term,
                                          const ActorEvent& event) {
    if (term.EventType != event.Type || !DetailsMatch(node, term, event)) {
        return false;
    }
    // Written on a match only, and before ConditionsHold is asked, so a rule that its conditions
    // reject has still replaced the stored values.
    m_lastMatchedAnimationClipKey = ClipKeyOf(event);
    m_lastMatchedEventAnimationSpeedMultiplierFactor = event.AnimationSpeedMultiplierFactor;
    m_lastMatchedEventAnimationDuration = event.AnimationDuration;
    return true;
}

void BaseActorController::Destroy(ActorScope& scope, ActorNode& node) {
    scope.RemoveNode(node);
    Entities().Get<ActorComponent>(node.Actor).RemoveState = ActorRemoveState::Remove;
}

int BaseActorController::RandomInt(int minValue, int maxValue) const {
    return System.Shared().Random().Next(minValue, maxValue);
}

EntityManager& BaseActorController::Entities() const {
    return System.Entities();
}

}  // namespace QELM::Engine::Presentation
