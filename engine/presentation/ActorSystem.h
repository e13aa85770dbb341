#pragma once

#include "engine/presentation/actors/ActorScopeTable.h"
#include "engine/presentation/controllers/ActionActorController.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/hooks/ActorEventSink.h"

namespace QELM::Engine::Presentation {

class ActorTimerSystem;

/// A resource as its manager knows it.
struct ResourceLookup {
    ActorResourceType Type = ActorResourceType::None;
    int Id = 0;
    /// Why it was not found; empty when it was.
    std::string Error;
};

/// Collects what the simulation reports during a frame, and afterwards creates, feeds and destroys
/// the actors that show it. docs/actors.md describes their records.
class ActorSystem final : public ComponentSystemWithInitializer, public ActorEventSink {
public:
    using Label = PresentationGroup;

    ActorSystem();

    /// Builds a controller for each record. Called once, when the level's data is attached and its
    /// resources are loaded.
    void LoadActorData(SharedDataSystem& sharedDataSystem);

    /// Logs nothing itself.
    ResourceLookup GetAnimationTypeId(const ActorResource& resource,
                                      std::string_view actorName) const;
    bool GetAttachmentId(int animationId, std::string_view attachment, int& id) const;

    // 0 for an unknown name.
    int GetEffectId(std::string_view name) const;
    int GetUnitIdByName(std::string_view name) const;

    // The controllers of unit and model actors; null for any other name or id.
    BaseActorController* FindController(std::string_view actorName) const;
    BaseActorController* FindController(int actorId) const;

    /// Has an actor placed after the actors whose sites it follows. Null hosts are passed over.
    void HangOn(Entity actor, std::initializer_list<Entity> hosts) const;

    ActorScopeTable& Scopes() { return m_actorScopes; }
    SharedDataSystem& Shared() const { return *m_sharedDataSystem; }
    const ActorData& Catalog() const { return Shared().SharedData().ActorData; }
    ActorTimerSystem& Timers() const { return *m_actorTimerSystem; }

    EntityArchetype ModelActorArchetype;

private:
    void OnCreate() override;
    void InitializeCrossReferences() override;
    void OnUpdate() override;
    void EnqueueEvent(const ActorEvent& event) override { m_actorEvents.push_back(event); }

    BaseActorController& AddController(std::unique_ptr<BaseActorController> controller, int id);

    void ReportFinishedClips();
    void ReportElapsedTimers();

    void HandleEvent(const ActorEvent& event);
    /// Null when the event's entity has none, and the event is not one that begins a scope.
    ActorScope* OpenScopeFor(const ActorEvent& event);
    void CreateUnitActor(ActorScope& scope, int unitTypeId);
    void ReplaceUnitActor(ActorScope& scope, int unitTypeId);

    std::vector<std::unique_ptr<BaseActorController>> m_actorControllers;
    NameMap<BaseActorController*> m_actorControllersByName;
    std::map<int, BaseActorController*> m_actorControllersById;
    /// By unit type id.
    std::map<int, BaseActorController*> m_unitActorControllers;
    BaseActorController::CreateTerms m_autoCreateModelActorControllers;

    std::vector<std::unique_ptr<ActionActorController>> m_actionActors;
    ActionActorController::ByEffect m_actionActorControllers;

    ActorScopeTable m_actorScopes;
    /// Since the last update, in the order raised.
    std::vector<ActorEvent> m_actorEvents;

    EntityQuery m_actorGroup;
    EntityQuery m_timerEventGroup;
    SharedDataSystem* m_sharedDataSystem = nullptr;
    ActorTimerSystem* m_actorTimerSystem = nullptr;
};

}  // namespace QELM::Engine::Presentation
