#pragma once

#include "engine/presentation/controllers/BaseActorController.h"

namespace QELM::Engine::Presentation {

/// Carries out the actions of a rule that has just matched an event on a node. Apart from music
/// and the camera, actions reach the scene only through the components of the actors' entities.
class ActionRunner {
public:
    ActionRunner(ActorScope& scope, ActorNode& node, const ActorEvent& event);

    /// Any action but the node's destruction of itself, which ends the rule and is the caller's.
    void Run(const ActorAction& action) const;

private:
    using Record = Proto::ActorAction;

    void CreateActorWithName(const std::string& name, const Record::CreateActor& record) const;

    /// To the first actor of that record's name only; aliases do not count.
    void SendMessageToActorScope(std::string_view target, const ActorEvent& event) const;

    void PlayAnimation(int clip, const Record::PlayAnimation& record) const;
    void StopAnimation(int clip) const;
    void WriteLog(std::string_view message) const;
    void CreateTimer(const Record::CreateTimer& record) const;
    void RemoveTimer(const Record::RemoveTimer& record) const;
    void SetSiteOperations(const Record::SetSiteOperations& record) const;
    void CreateAliases(const Record::CreateAliases& record) const;
    void SetVariable(const Record::SetVariable& record) const;
    void SendCustomEvent(const Record::SendCustomEvent& record) const;
    void SetTintColor(const Record::SetTintColor& record) const;
    void SetMeshEffect(const Record::SetMeshEffect& record) const;
    void SetVisibility(const Record::SetVisibility& record) const;
    void SetModelScale(const Record::SetModelScale& record) const;
    void PlayMusic(const Record::PlayMusic& record) const;
    void StopMusic(const Record::StopMusic& record) const;
    void ShakeCamera() const;

    /// The node that answers to a name, the running one for no name, or null.
    ActorNode* TargetNode(std::string_view name) const;

    /// That node's component, or null.
    template <typename Component>
    Component* TargetComponent(std::string_view name) const;

    ActorScope& m_scope;
    ActorNode& m_node;
    const ActorEvent& m_event;
    BaseActorController& m_controller;
    ActorSystem& m_system;
};

}  // namespace QELM::Engine::Presentation
