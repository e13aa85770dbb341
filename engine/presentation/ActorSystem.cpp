/*
 * Turns simulation events, finished clips and elapsed timers into work for the actors, which are
 * grouped in one scope per source entity. LoadActorData first sorts the controllers into tables by
 * unit type, event type and effect. Each update then queues clip and timer events, handles the
 * collected simulation events in the order raised, and finally processes the scopes that were
 * opened on the way. Controllers are owned by two vectors, and the tables only point to them.
 */
#include "engine/presentation/ActorSystem.h"

#include "animation/models/GpuAnimationManager.h"
#include "engine/presentation/controllers/UnitActorController.h"
#include "engine/presentation/models/ActorManagers.h"
#include "engine/presentation/timers/ActorTimerSystem.h"

namespace QELM::Engine::Presentation {
namespace {

/// What the map holds under the key; otherwise null, or an empty list.
template <typename Map, typename Key>
const typename Map::mapped_type& Lookup(const Map& map, const Key& key) {
    // Static because the function returns a reference, which must stay valid after the call when
    // nothing was found.
    static const typename Map::mapped_type nothing{};
    const auto found = map.find(key);
    return found != map.end() ? found->second : nothing;
}

/// Empty for a kind that has no manager.
std::string_view KindName(ActorResourceType type) {
    switch (type) {
        case ActorResourceType::GpuAnimation: return "Gpu";
        case ActorResourceType::BeamAnimation: return "Beam";
        case ActorResourceType::ParticleAnimation: return "Particle";
        case ActorResourceType::Sound: return "Sound";
        default: return {};
    }
}

}  // namespace

ActorSystem::ActorSystem()
    : ComponentSystemWithInitializer({.After = {"UiStateSystem"}, .AlwaysUpdate = true}) {}

void ActorSystem::OnCreate() {
    ModelActorArchetype = Entities().CreateArchetype(ModelActorTypes());
    // The query uses the same types as the archetype, so each entity made from the archetype is
    // found by ReportFinishedClips.
    m_actorGroup = GetEntityQuery(ModelActorTypes());
    m_timerEventGroup = GetEntityQuery<ActorTimerEventComponent>();
}

void ActorSystem::InitializeCrossReferences() {
    Fetch(m_sharedDataSystem, m_actorTimerSystem);
}

void ActorSystem::LoadActorData(SharedDataSystem& sharedDataSystem) {
    for (const auto& entry : sharedDataSystem.SharedData().ActorData.GetAllActors()) {
        const ActorInfo& info = *entry;
        switch (info.ActorType) {
            case ActorType::UnitActor:
                // An id of 0 stands for no unit type, and such a record gets no controller. If two
                // records name the same unit type, the later one is used for spawning, while the
                // earlier can still be found by name or id.
                if (info.UnitActorUnitTypeId != 0) {
                    m_unitActorControllers[info.UnitActorUnitTypeId] = &AddController(
                        std::make_unique<UnitActorController>(*this, info), info.ActorId);
                }
                break;
            case ActorType::ModelActor:
                AddController(std::make_unique<ModelActorController>(*this, info), info.ActorId)
                    .RegisterCreateTerms(m_autoCreateModelActorControllers);
                break;
            case ActorType::ActionActor:
                m_actionActors.emplace_back(std::make_unique<ActionActorController>(*this, info))
                    ->Register(m_actionActorControllers);
                break;
            // These two are passed over on purpose without a warning; a value not listed here is
            // logged.
            case ActorType::Invalid:
            case ActorType::SiteOperation: break;
            default: Log::Warning("Unknown actor type: {}", static_cast<int>(info.ActorType));
        }
    }
}

BaseActorController& ActorSystem::AddController(std::unique_ptr<BaseActorController> controller,
                                                int id) {
    // The raw pointers are taken before the move empties the unique_ptr. They stay good when the
    // vector grows, since that moves the unique_ptrs and not the controllers. For a repeated id or
    // name the last controller added wins the lookup.
    m_actorControllersById[id] = controller.get();
    m_actorControllersByName[controller->ActorName] = controller.get();
    return *m_actorControllers.emplace_back(std::move(controller));
}

BaseActorController* ActorSystem::FindController(std::string_view actorName) const {
    return Lookup(m_actorControllersByName, actorName);
}

BaseActorController* ActorSystem::FindController(int actorId) const {
    return Lookup(m_actorControllersById, actorId);
}

// There are three outcomes: a kind without a manager gives an empty result with no error, a known
// resource gives its type and id, and a missing one gives only the error text. Callers have to
// look at Error to tell the first from the last.
ResourceLookup ActorSystem::GetAnimationTypeId(const ActorResource& resource,
                                               std::string_view actorName) const {
    const std::string_view kind = KindName(resource.ResourceType);
    if (kind.empty()) {
        return {};
    }
    if (const auto id = ActorManagers(Shared()).FindTypeId(resource)) {
        return {resource.ResourceType, *id};
    }
    // Separates a resource that the load analysis did not list from one that can't be found at
    // all, as the two need different corrections in the data.
    const std::string reason =
        Shared().SharedData().NotUsed(resource)
            ? fmt::format("used in actor {} is missing from load dependency analyze.", actorName)
            : fmt::format("could not be found (used in actor {}).", actorName);
    return {.Error = fmt::format("{} resource {} {}", kind, resource.Name, reason)};
}

bool ActorSystem::GetAttachmentId(int animationId, std::string_view attachment, int& id) const {
    const auto* models = Shared().GpuAnimationManager();
    // Without a manager the answer is the same as for an unknown attachment. The output is written
    // in both cases, so on false it holds NoId and not its former value.
    id = models ? models->GetAttachmentId(animationId, attachment) : QM_AnimationSystem::NoId;
    return id != QM_AnimationSystem::NoId;
}

int ActorSystem::GetEffectId(std::string_view name) const {
    return Shared().SharedData().EffectData.GetEffectId(name);
}

int ActorSystem::GetUnitIdByName(std::string_view name) const {
    const UnitInfo* unit = Shared().SharedData().UnitTypeData.GetUnitInfo(name);
    return unit != nullptr ? unit->Id : 0;
}

// Puts the actor one tier above its highest host: hosts in tiers 0 and 2 place it in tier 3. The
// tier is worked out once from the hosts' present values, so the hosts have to be placed first,
// and a later change to them does not reach this actor.
void ActorSystem::HangOn(Entity actor, std::initializer_list<Entity> hosts) const {
    int tier = 0;
    for (const Entity host : hosts) {
        if (!host.IsNull()) {
            tier = std::max(tier, Entities().Get<ModelActorTierComponent>(host).Tier + 1);
        }
    }
    // With only null hosts nothing is written, and the actor keeps the tier it has.
    if (tier > 0) {
        Entities().Set(actor, ModelActorTierComponent{tier});
    }
}

void ActorSystem::OnUpdate() {
    ReportFinishedClips();
    ReportElapsedTimers();
    // The order matters, because a spawn opens the scope that later events of the same entity
    // need. Handlers must not call EnqueueEvent: adding to the vector during this loop could
    // invalidate its iterators.
    for (const ActorEvent& event : m_actorEvents) {
        Log::Guard([&] { HandleEvent(event); });
    }
    m_actorEvents.clear();
    // Comes after the three steps above, so that it covers the scopes they opened and the events
    // they queued there.
    m_actorScopes.ProcessOpenedScopes();
}

void ActorSystem::ReportFinishedClips() {
    // A finish concerns its own node alone, so the entities can be read in a row without the trees.
    m_actorGroup.ForEach([&](Entity actor, const ActorComponent& identity,
                             const ModelActorAnimationCommandComponent& command,
                             ModelActorAnimationStateComponent& state) {
        if (state.ClipFinished == 0 || state.FinishReported != 0) {
            return;
        }
        // Marked before the scope is looked up, so a finish whose scope or actor is gone is
        // dropped once and not tried again in each update.
        state.FinishReported = 1;

        // The root of a free-standing scope has no source, and is itself the key.
        ActorScope* scope =
            m_actorScopes.Open(identity.SourceEntity.IsNull() ? actor : identity.SourceEntity);
        if (ActorNode* node = scope != nullptr ? scope->FindActor(actor) : nullptr) {
            // The event carries the clip that has ended, from the state, while StopAnimation below
            // takes the clip and key of the current command.
            scope->QueueEvent(
                {.Type = ActorEventType::AnimationFinish, .ClipId = state.PreviousClipId}, *node);
            node->Controller->StopAnimation(*scope, *node, command.ClipId, command.Key.Data);
        }
    });
}

void ActorSystem::ReportElapsedTimers() {
    m_timerEventGroup.ForEach([&](Entity entity, const ActorTimerEventComponent& timer) {
        ActorScope* scope = m_actorScopes.Open(timer.Scope);
        if (ActorNode* node = scope != nullptr ? scope->FindActor(timer.Actor) : nullptr) {
            scope->QueueEvent({.Type = ActorEventType::OnTimer, .TimerId = timer.Id}, *node);
        }
        // Destroyed whether or not the actor was found. The timer may outlast its actor, and the
        // entity would otherwise be reported again in the next update.
        PostUpdateCommands().DestroyEntity(entity);
    });
}

// ActionCreate is matched by effect id and needs no scope. Any other event belongs to the scope of
// its source entity and is dropped if there is none.
void ActorSystem::HandleEvent(const ActorEvent& event) {
    if (event.Type == ActorEventType::ActionCreate) {
        for (const auto* controller : Lookup(m_actionActorControllers, event.EffectId)) {
            controller->HandleActorEvent(event);
        }
        return;
    }

    ActorScope* scope = OpenScopeFor(event);
    if (scope == nullptr) {
        return;
    }
    // The unit's actor is made or replaced before the model actors that the same event creates, so
    // these join a scope that already has its new root.
    if (event.Type == ActorEventType::UnitSpawn) {
        CreateUnitActor(*scope, event.SourceUnit.TypeId());
    } else if (event.Type == ActorEventType::UnitMorph) {
        ReplaceUnitActor(*scope, event.MorphTargetUnitType);
    }
    for (auto* controller : Lookup(m_autoCreateModelActorControllers, event.Type)) {
        controller->ProcessCreateEvent(*scope, event);
    }
    // Last, so that the actors which the event has just made hear it too.
    scope->DispatchEventToActorScope(event);
}

// Opens the existing scope if there is one, so a second spawn event for the same entity does not
// replace it. A UnitMorph for an entity without a scope gives null, and HandleEvent then ignores
// it.
ActorScope* ActorSystem::OpenScopeFor(const ActorEvent& event) {
    ActorScope* scope = m_actorScopes.Open(event.SourceEntity);
    const bool beginsScope =
        event.Type == ActorEventType::UnitSpawn || event.Type == ActorEventType::PersistentEffectOn;
    if (scope == nullptr && beginsScope) {
        scope = &m_actorScopes.Add(event.SourceEntity,
                                   std::make_unique<ActorScope>(EntityTarget(event.SourceEntity)));
    }
    return scope;
}

// The scope stays even when the unit type has no actor, so model actors can still be created in it
// by the same event.
void ActorSystem::CreateUnitActor(ActorScope& scope, int unitTypeId) {
    if (BaseActorController* controller = Lookup(m_unitActorControllers, unitTypeId)) {
        controller->CreateActor(scope, scope.Root, {});
    } else {
        Log::Warning("Unit type {} doesn't have an actor.", unitTypeId);
    }
}

void ActorSystem::ReplaceUnitActor(ActorScope& scope, int unitTypeId) {
    BaseActorController* controller = Lookup(m_unitActorControllers, unitTypeId);
    // Returns before Root is touched, so a unit that morphs into a type without an actor keeps its
    // old one.
    if (controller == nullptr) {
        return;
    }
    // Root is emptied first, so that the new actor is created without a parent instead of under
    // the one it replaces.
    ActorNode* oldRoot = std::exchange(scope.Root, nullptr);
    controller->CreateActor(scope, nullptr, {});
    if (oldRoot != nullptr) {
        // The old root is not deleted here. Orphans keeps it within reach of the scope once Root
        // no longer points to it, and the queued ActorDestroy lets it end through the usual event
        // path.
        scope.Orphans.push_back(oldRoot);
        scope.QueueEvent({.Type = ActorEventType::ActorDestroy}, *oldRoot);
    }
}

}  // namespace QELM::Engine::Presentation
