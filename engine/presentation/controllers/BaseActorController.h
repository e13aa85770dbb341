#pragma once

#include <span>

#include "engine/data/actors/ActorInfo.h"
#include "engine/presentation/actors/ActorScope.h"

namespace QELM::Engine::Presentation {

class ActorSystem;

/// Where a new actor is to go. The texts belong to the level's records.
struct ActorPlacement {
    using Names = std::vector<std::string_view>;

    template <typename List>
    static Names NamesIn(const List& list) {
        return {list.begin(), list.end()};
    }

    static ActorPlacement FromProto(const Proto::ActorAction::CreateActor& record);

    /// Further names for the new actor's origin.
    Names Aliases;
    /// When it is empty or not found, the record's own site is tried.
    std::string_view Site;
    /// When there are none, the record's own are used.
    Names SiteOperations;
    /// The actor stays where its site first was.
    bool Detached = false;
};

/// Runs the rules of one actor record for all the actors made from it. It lasts as long as the
/// world.
class BaseActorController {
public:
    /// The controllers that create actors of their own accord, by the kind of event that may make
    /// them, in catalog order.
    using CreateTerms = std::map<ActorEventType, std::vector<BaseActorController*>>;

    virtual ~BaseActorController() = default;
    BaseActorController(const BaseActorController&) = delete;
    BaseActorController& operator=(const BaseActorController&) = delete;

    /// Makes an actor under `parent`, or as the scope's root, with `ActorCreate` in its queue.
    virtual ActorNode& CreateActor(ActorScope& scope, ActorNode* parent,
                                   const ActorPlacement& placement) = 0;

    /// Sees each event before the rules do. True keeps it from them.
    virtual bool OnEvent(ActorScope&, ActorNode&, const ActorEvent&) { return false; }

    virtual void StopAnimation(ActorScope&, ActorNode&, int /*clip*/, AnimationClipKeyData) {}

    /// A duration other than 0 is the seconds to which the clip is stretched.
    virtual void PlayAnimation(ActorScope&, ActorNode&, int /*clip*/, AnimationClipKeyData,
                               FP /*speedMultiplier*/, FP /*duration*/) {}

    void RegisterCreateTerms(CreateTerms& terms);

    /// Creates an actor for each rule by which the record answers this event with itself.
    void ProcessCreateEvent(ActorScope& scope, const ActorEvent& event);

    // These three return true when the node may be gone, and the caller's walk must start again.
    bool ProcessPendingEvents(ActorScope& scope, ActorNode& node);
    bool ProcessEvent(ActorScope& scope, ActorNode& node, const ActorEvent& event);
    bool RunActions(ActorScope& scope, ActorNode& node, const ActorEvent& event,
                    std::span<const ActorAction> actions);

    /// A match is remembered for the rule's animation actions. Without a node, no timer or custom
    /// event matches.
    bool MatchActionTerm(const ActorNode* node, const ActorActionTerm& term,
                         const ActorEvent& event);

    /// The node leaves its scope at once; its entity is marked for ActorCleanupSystem.
    void Destroy(ActorScope& scope, ActorNode& node);

    /// From the world's generator, both bounds included.
    int RandomInt(int minValue, int maxValue) const;

    ActorSystem& System;
    const std::string& ActorName;
    const std::vector<ActorActionItem>& ActionItems;
    /// The rules with a create action that names no actor.
    std::vector<const ActorActionItem*> CreateItems;

protected:
    BaseActorController(ActorSystem& system, const ActorInfo& data);

    EntityManager& Entities() const;

private:
    friend class ActionRunner;

    AnimationClipKeyData m_lastMatchedAnimationClipKey;
    FP m_lastMatchedEventAnimationSpeedMultiplierFactor;
    FP m_lastMatchedEventAnimationDuration;
};

}  // namespace QELM::Engine::Presentation
