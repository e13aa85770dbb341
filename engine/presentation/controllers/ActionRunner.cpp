/*
 * Carries out the actions of a rule for one actor and the event that set it off. Run picks the
 * method by the action's type; the method then changes the node, writes to its entity's
 * components, queues an event in the scope or calls a system. An action may name another actor of
 * the same scope as its target. Queued events are not handled here but by the scope's walk, so an
 * action that sends one returns before the receiver reacts.
 */
#include "engine/presentation/controllers/ActionRunner.h"

#include "animation/models/GpuAnimationManager.h"
#include "engine/presentation/ActorSystem.h"
#include "engine/presentation/sound/SoundManager.h"
#include "engine/presentation/timers/ActorTimerSystem.h"

namespace QELM::Engine::Presentation {
namespace {

// Fixed values, since the shake action is run without a record of its own.
constexpr float ShakeSeconds = 0.18f;
constexpr float ShakeStrength = 0.1f;
constexpr int ShakeVibrato = 200;

}  // namespace

// The node must already have its Controller, as it is dereferenced here. The system is reached
// through m_controller, so that member has to be initialised before m_system.
ActionRunner::ActionRunner(ActorScope& scope, ActorNode& node, const ActorEvent& event)
    : m_scope(scope),
      m_node(node),
      m_event(event),
      m_controller(*node.Controller),
      m_system(m_controller.System) {}

void ActionRunner::Run(const ActorAction& action) const {
    using Type = ActorActionType;
    const Record& record = action.Proto;
    switch (action.Type) {
        case Type::Create: return CreateActorWithName(action.Target, record.create());
        case Type::Destroy:
            // This only queues the request; the target is still in its tree when the next action
            // of the rule runs.
            return SendMessageToActorScope(action.Target, {.Type = ActorEventType::ActorDestroy});
        case Type::PlayAnimation:
            return PlayAnimation(action.AnimationClip, record.play_animation());
        case Type::StopAnimation: return StopAnimation(action.AnimationClip);
        case Type::Log: return WriteLog(action.Message);
        case Type::CreateTimer: return CreateTimer(record.create_timer());
        case Type::RemoveTimer: return RemoveTimer(record.remove_timer());
        case Type::SetSiteOperations: return SetSiteOperations(record.set_site_operations());
        case Type::CreateAliases: return CreateAliases(record.create_aliases());
        case Type::SetVariable: return SetVariable(record.set_variable());
        case Type::SendCustomEvent: return SendCustomEvent(record.send_custom_event());
        case Type::SetTintColor: return SetTintColor(record.set_tint_color());
        case Type::SetMeshEffect: return SetMeshEffect(record.set_mesh_effect());
        case Type::PlayMusic: return PlayMusic(record.play_music());
        case Type::StopMusic: return StopMusic(record.stop_music());
        case Type::ShakeCamera: return ShakeCamera();
        case Type::SetVisibility: return SetVisibility(record.set_visibility());
        case Type::SetModelScale: return SetModelScale(record.set_model_scale());
        // No term can receive a message.
        case Type::SendMessage:
        case Type::None: return;
    }
}

// An empty name means the running actor. Any other is looked up as a host site through the whole
// scope, not just below this node, and the actor that has the site is the target. The result is
// null when nothing has the name.
ActorNode* ActionRunner::TargetNode(std::string_view name) const {
    return name.empty() ? &m_node : m_scope.FindHostSite(name).Node;
}

template <typename Component>
Component* ActionRunner::TargetComponent(std::string_view name) const {
    const ActorNode* target = TargetNode(name);
    return target != nullptr ? &m_system.Entities().Get<Component>(target->Actor) : nullptr;
}

void ActionRunner::CreateActorWithName(const std::string& name,
                                       const Record::CreateActor& record) const {
    // Without a name, this is the action that made the running actor.
    if (name.empty()) {
        return;
    }
    if (BaseActorController* controller = m_system.FindController(name)) {
        // The new actor is created with the running one as its parent, so it also sees the aliases
        // set there.
        controller->CreateActor(m_scope, &m_node, ActorPlacement::FromProto(record));
    } else {
        Log::Error("{}: Cannot find actor type {} when trying to create it.", m_node.Name, name);
    }
}

// Compares the actor's own name, so aliases and host sites do not count here, and an empty target
// does not mean the running actor. Only the first match gets the event; without one, it is dropped
// silently.
void ActionRunner::SendMessageToActorScope(std::string_view target, const ActorEvent& event) const {
    const auto isTarget = [&](const ActorNode& node) { return node.Name == target; };
    if (ActorNode* receiver = m_scope.FindNode(isTarget)) {
        m_scope.QueueEvent(event, *receiver);
    }
}

// The factors are offsets from normal speed: 0.5 in the record and 0.2 from the event give 1.5 *
// 1.2 = 1.8, and two zeros give 1. The event's factor, duration and clip key are read from the
// controller's last match, so this must run before the controller matches another event.
void ActionRunner::PlayAnimation(int clip, const Record::PlayAnimation& record) const {
    const FP speed = FP(record.speed_additive_factor() + 1.0) *
                     (FP::One + m_controller.m_lastMatchedEventAnimationSpeedMultiplierFactor);
    m_controller.PlayAnimation(m_scope, m_node, clip, m_controller.m_lastMatchedAnimationClipKey,
                               speed, m_controller.m_lastMatchedEventAnimationDuration);
}

// Passes the key of the last matched event, because a clip asked for by one weapon or ability is
// not to be stopped by another.
void ActionRunner::StopAnimation(int clip) const {
    m_controller.StopAnimation(m_scope, m_node, clip, m_controller.m_lastMatchedAnimationClipKey);
}

void ActionRunner::WriteLog(std::string_view message) const {
    if (Build::OutputDebugLog()) {
        Log::Info("Actor {}: {}", m_node.Name, message);
    }
}

// The timer system works with numbers, so the name is exchanged for this node's id. Creating a
// timer again under the same name passes the same id again.
void ActionRunner::CreateTimer(const Record::CreateTimer& record) const {
    m_system.Timers().CreateTimer(m_system.PostUpdateCommands(), m_scope.Key, m_node.Actor,
                                  m_node.AllocateTimerId(record.name()), record);
}

void ActionRunner::RemoveTimer(const Record::RemoveTimer& record) const {
    // Looked up rather than allocated, so that removing a timer that was never named here does not
    // use up a number.
    const auto known = m_node.TimerNameToIds.find(record.name());
    if (known != m_node.TimerNameToIds.end()) {
        m_system.Timers().RemoveTimer(m_system.PostUpdateCommands(), m_node.Actor, known->second);
    }
}

void ActionRunner::SetSiteOperations(const Record::SetSiteOperations& record) const {
    auto& operations =
        m_system.Entities().Get<ModelActorComponent>(m_node.Actor).HostSiteOperations;
    auto& buffer = m_system.Entities().Get<SiteOperationBuffer>(m_node.Actor);

    // The speed is the inverse of the duration: 4 gives 0.25. A duration of 0 gives 0 and avoids
    // the division.
    operations.WeightSpeed = record.duration() != 0 ? 1.0 / record.duration() : 0.0;
    // Unless the record appends, a reset entry goes in first and the named operations follow it in
    // the same chain. With no names, the reset stands alone and undoes the earlier operations.
    if (!record.append()) {
        operations.SiteOperationList.AddLast(buffer, {.Reset = true});
    }
    for (const std::string& name : record.site_operations()) {
        if (const ActorInfo* info = m_system.Catalog().GetActorInfo(name)) {
            // A copy, so that the direction of this event does not end up in the catalog's shared
            // entry.
            SiteOperation operation = info->SiteOperation;
            // A zero vector has no direction to look along, so the operation then keeps the
            // EventDirection it came with.
            if (!m_event.Direction.IsNearlyZero()) {
                operation.EventDirection = FQuaternion::LookRotation(m_event.Direction);
            }
            operations.SiteOperationList.AddLast(buffer, {.SiteOperation = operation});
        }
    }
}

// Without an actor, the alias becomes a host site at this actor's origin and can be found from the
// whole scope. With one, it is only a translation that holds from this node downwards. Either way,
// an earlier entry of the same kind and name is replaced.
void ActionRunner::CreateAliases(const Record::CreateAliases& record) const {
    for (const std::string& alias : record.aliases()) {
        if (record.actor().empty()) {
            m_node.HostSites[alias] = 0;
        } else {
            m_node.Aliases[alias] = record.actor();
        }
    }
}

void ActionRunner::SetVariable(const Record::SetVariable& record) const {
    // Evaluated before the write, so a variable may build on itself: x set to x plus 1 gives 1 the
    // first time, as an unset x reads as 0, and then 2.
    const FP value = m_node.GetValue(record.value_expression());
    m_node.Variables[record.name()] = value;
}

void ActionRunner::SendCustomEvent(const Record::SendCustomEvent& record) const {
    if (ActorNode* receiver = TargetNode(record.actor())) {
        m_scope.QueueEvent({.Type = ActorEventType::OnCustomEvent,
                            .EventId = receiver->AllocateEventId(record.identifier()),
                            .Direction = m_event.Direction},
                           *receiver);
    }
}

void ActionRunner::SetTintColor(const Record::SetTintColor& record) const {
    // The colour is left on the target as a command with a flag, so a later tint in the same
    // update overwrites this one.
    if (auto* commands = TargetComponent<ModelActorMiscCommandComponent>(record.actor())) {
        const Proto::TintColor& color = record.color();
        commands->SetTintColor = true;
        commands->Color = Color::FromBytes(color.r(), color.g(), color.b());
    }
}

void ActionRunner::SetMeshEffect(const Record::SetMeshEffect& record) const {
    const auto* actor = TargetComponent<ActorComponent>(record.actor());
    // Mesh effects are looked up in the GPU animation manager, so actors of other resource types
    // are passed over.
    if (actor == nullptr || actor->AnimationType != ActorResourceType::GpuAnimation) {
        return;
    }
    // A name the collection lacks still takes the place of a look asked for earlier in the update:
    // the last action stands, and the model ignores an id it has no look for.
    auto* commands = TargetComponent<ModelActorMiscCommandComponent>(record.actor());
    // The pointer needs no check, since the same name has already led to a node above.
    commands->SetMeshEffect = true;
    commands->EffectId = m_system.Shared().GpuAnimationManager()->GetMeshEffectId(record.effect());
}

void ActionRunner::SetVisibility(const Record::SetVisibility& record) const {
    if (auto* commands = TargetComponent<ModelActorMiscCommandComponent>(record.actor())) {
        commands->SetVisibility = true;
        commands->Visibility = record.visibility();
    }
}

void ActionRunner::SetModelScale(const Record::SetModelScale& record) const {
    if (auto* model = TargetComponent<ModelActorComponent>(record.actor())) {
        // A scale left out of the record reads as 0 and counts as 1, so this action cannot shrink
        // a model to nothing.
        model->ModelScale = record.model_scale() != 0 ? record.model_scale() : 1.0;
    }
}

void ActionRunner::PlayMusic(const Record::PlayMusic& record) const {
    // Without a sound manager, music actions do nothing.
    if (SoundManager* sound = m_system.Shared().SoundManager()) {
        sound->PlayMusic(record.music_name(), record.push());
    }
}

void ActionRunner::StopMusic(const Record::StopMusic& record) const {
    if (SoundManager* sound = m_system.Shared().SoundManager()) {
        sound->StopMusic(record.pop());
    }
}

void ActionRunner::ShakeCamera() const {
    m_system.Shared().CameraController().Shake(ShakeSeconds, ShakeStrength, ShakeVibrato);
}

}  // namespace QELM::Engine::Presentation
