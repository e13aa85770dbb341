#pragma once

#include <string>
#include <vector>

#include "engine/common/Types.h"
#include "engine/components/ActorTypes.h"
#include "engine/data/catalog/DataReference.h"
#include "qelm/engine/actor.pb.h"

namespace QELM::Engine {

enum class ActorActionType {
    None,
    Create,
    Destroy,
    SendMessage,
    PlayAnimation,
    StopAnimation,
    Log,
    CreateTimer,
    RemoveTimer,
    SetSiteOperations,
    CreateAliases,
    SetVariable,
    SendCustomEvent,
    SetTintColor,
    SetMeshEffect,
    PlayMusic,
    StopMusic,
    ShakeCamera,
    SetVisibility,
    SetModelScale,
};

/// The event that an action item reacts to. Only the field that the event type uses is set.
struct ActorActionTerm {
    ActorActionTerm(ActorEventType eventType, const Engine::Proto::ActorTerm& record)
        : EventType(eventType), Proto(record) {}

    ActorEventType EventType;
    DataReference UnitRef;
    DataReference EffectRef;
    DataReference BehaviorRef;
    DataReference WeaponRef;
    DataReference AbilityRef;
    Engine::SelectionType SelectionType{};
    int ClipId = 0;
    /// Timer names and custom-event identifiers are read from here.
    const Engine::Proto::ActorTerm& Proto;
};

struct ActorAction {
    ActorActionType Type = ActorActionType::None;
    /// The actor to create, destroy or send to; empty for the actor itself.
    std::string Target;
    /// The clip to play or stop.
    int AnimationClip = 0;
    /// The text to send or log.
    std::string Message;
    /// The other kinds' settings are read from here.
    Engine::Proto::ActorAction Proto;
};

/// One compiled event of an actor: when the term matches and the conditions hold, the actions run.
struct ActorActionItem {
    ActorActionTerm Term;
    const google::protobuf::RepeatedPtrField<Proto::ActorExpressions::Expression>& Conditions;
    std::vector<ActorAction> Actions;
};

}  // namespace QELM::Engine
