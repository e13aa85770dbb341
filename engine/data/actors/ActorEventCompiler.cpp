/*
 * Compiles an actor's events in three steps: Collect merges the actor's own events with those of
 * its macros, ReadTerm turns each event's term into the form that is matched, and CompileActions
 * translates its actions. Merging works on pointers to the records, and the finished items still
 * refer to the records for terms and conditions, so both the actor's record and the macros'
 * records must outlive the items. Whatever cannot be compiled goes through Fail, which logs it and
 * marks the whole compiler as failed while the work continues.
 */
#include "engine/data/actors/ActorEventCompiler.h"

#include <algorithm>

#include "engine/data/actors/ActorTerms.h"
#include "schema/records/JsonForm.h"
#include "schema/records/TextNames.h"

namespace QELM::Engine {
namespace {

using Record = Proto::ActorAction;

struct ActionKind {
    Record::OneofActorActionCase Case;
    ActorActionType Type;
};

// Maps the oneof member that is set to the action type. An action missing from this table is
// reported as unknown and dropped, so a new action needs a row here as well as an enumerator.
constexpr ActionKind ActionKinds[] = {
    {Record::kCreate, ActorActionType::Create},
    {Record::kDestroy, ActorActionType::Destroy},
    {Record::kSend, ActorActionType::SendMessage},
    {Record::kPlayAnimation, ActorActionType::PlayAnimation},
    {Record::kStopAnimation, ActorActionType::StopAnimation},
    {Record::kLog, ActorActionType::Log},
    {Record::kCreateTimer, ActorActionType::CreateTimer},
    {Record::kRemoveTimer, ActorActionType::RemoveTimer},
    {Record::kSetSiteOperations, ActorActionType::SetSiteOperations},
    {Record::kCreateAliases, ActorActionType::CreateAliases},
    {Record::kSetVariable, ActorActionType::SetVariable},
    {Record::kSendCustomEvent, ActorActionType::SendCustomEvent},
    {Record::kSetTintColor, ActorActionType::SetTintColor},
    {Record::kSetMeshEffect, ActorActionType::SetMeshEffect},
    {Record::kPlayMusic, ActorActionType::PlayMusic},
    {Record::kStopMusic, ActorActionType::StopMusic},
    {Record::kShakeCamera, ActorActionType::ShakeCamera},
    {Record::kSetVisibility, ActorActionType::SetVisibility},
    {Record::kSetModelScale, ActorActionType::SetModelScale},
};

// Copies out the fields that have a place of their own in ActorAction. The record is also copied
// whole, so the kinds that reach the default branch lose nothing.
ActorAction ReadAction(ActorActionType type, const Record& record) {
    ActorAction action;
    action.Type = type;
    action.Proto = record;
    switch (type) {
        case ActorActionType::Create: action.Target = record.create().actor(); break;
        case ActorActionType::Destroy: action.Target = record.destroy().actor(); break;
        case ActorActionType::SendMessage:
            action.Target = record.send().actor();
            action.Message = record.send().message();
            break;
        case ActorActionType::PlayAnimation:
            action.AnimationClip = record.play_animation().clip_id();
            break;
        case ActorActionType::StopAnimation:
            action.AnimationClip = record.stop_animation().clip_id();
            break;
        case ActorActionType::Log: action.Message = record.log().message(); break;
        default: break;
    }
    return action;
}

/// An event with an index takes the place of the earlier one with that index.
void Overlay(std::vector<const Proto::ActorEvent*>& merged,
             const ActorEventCompiler::Events& events) {
    // Index 0 means no index, so such events are appended and never replaced. A replacement keeps
    // the earlier event's position. With own events A (0) and B (5) and macro events C (0) and D
    // (5), the list grows to A, B, C, and then D takes B's place: A, D, C. The same rule holds
    // between two events of one list.
    for (const Proto::ActorEvent& event : events) {
        const auto earlier = event.index() == 0 ? merged.end()
                                                : std::ranges::find(merged, event.index(),
                                                                    &Proto::ActorEvent::index);
        if (earlier != merged.end()) {
            *earlier = &event;
        } else {
            merged.push_back(&event);
        }
    }
}

}  // namespace

std::vector<ActorActionItem> ActorEventCompiler::Compile(const Events& events,
                                                         const MacroNames& macroNames) {
    std::vector<ActorActionItem> items;
    for (const Proto::ActorEvent* event : Collect(events, macroNames)) {
        // An event whose term cannot be read is dropped whole, and its actions are not examined or
        // reported.
        if (const auto term = ReadTerm(event->actor_term())) {
            items.push_back({*term, event->conditions(), CompileActions(*event)});
        } else {
            Fail(fmt::format("Actor Data Error: Unknown event term <{}> on actor {}.",
                             event->has_actor_term() ? Records::ToJson(event->actor_term()) : "",
                             m_actorName));
        }
    }
    return items;
}

// Later overlays win, so the order of the macro names matters. An unknown macro is skipped and the
// remaining ones still apply.
std::vector<const Proto::ActorEvent*> ActorEventCompiler::Collect(const Events& events,
                                                                  const MacroNames& macroNames) {
    std::vector<const Proto::ActorEvent*> merged;
    Overlay(merged, events);
    for (const std::string& name : macroNames) {
        if (m_macros.Exists(name)) {
            Overlay(merged, m_macros[name].Proto.events());
        } else {
            Fail(fmt::format("{} used invalid actor event macro: {}", m_actorName, name));
        }
    }
    return merged;
}

// A bad action is left out while its neighbours keep their order. The event stays, even if no
// action is left in it.
std::vector<ActorAction> ActorEventCompiler::CompileActions(const Proto::ActorEvent& event) {
    std::vector<ActorAction> actions;
    for (const Record& record : event.actions()) {
        const auto member = record.oneof_actor_action_case();
        const auto kind = std::ranges::find(ActionKinds, member, &ActionKind::Case);
        if (kind != std::end(ActionKinds)) {
            actions.push_back(ReadAction(kind->Type, record));
        } else if (member == Record::ONEOF_ACTOR_ACTION_NOT_SET) {
            Fail(fmt::format("Invalid action with type <None> in actor {}", m_actorName));
        } else {
            Fail(fmt::format("Actor Data Error: Unknown action type <{}>.",
                             Records::CaseName<Record>(member)));
        }
    }
    return actions;
}

// The flag is never set back to true, so it covers every Compile call made on this object.
void ActorEventCompiler::Fail(std::string_view message) {
    Log::Error(message);
    m_succeeded = false;
}

}  // namespace QELM::Engine
