/*
 * Owns the nodes of one scope, keeps its trees linked and runs their queued events. Queuing only
 * stores an event on a node and counts it; the rules run later, when ProcessAllEvents walks the
 * root tree and then the orphans. A walk that may have changed the trees is abandoned and begun
 * again from the root. Removed nodes are parked until the walks are over, so references held by
 * running rules stay valid.
 */
#include "engine/presentation/actors/ActorScope.h"

#include <algorithm>

#include "engine/presentation/controllers/BaseActorController.h"

namespace QELM::Engine::Presentation {

// Nodes are held by pointer, so the returned reference survives later growth of m_nodes.
ActorNode& ActorScope::AddNode(ActorNode* parent) {
    ActorNode& node = *m_nodes.emplace_back(std::make_unique<ActorNode>());
    node.Parent = parent;
    if (parent != nullptr) {
        parent->Children.push_back(&node);
    } else {
        Root = &node;
    }
    return node;
}

// The node must belong to this scope, because the search for its owner is used unchecked. Each
// child becomes the top of an orphan tree, keeps its own children and is told by an event.
void ActorScope::RemoveNode(ActorNode& node) {
    for (ActorNode* child : node.Children) {
        child->Parent = nullptr;
        QueueEvent({.Type = ActorEventType::ActorOrphan}, *child);
        Orphans.push_back(child);
    }

    if (node.Parent != nullptr) {
        std::erase(node.Parent->Children, &node);
    } else if (Root == &node) {
        // No orphan moves up to take the root's place.
        Root = nullptr;
    } else {
        std::erase(Orphans, &node);
    }

    const auto owner = std::ranges::find(m_nodes, &node, &std::unique_ptr<ActorNode>::get);
    m_removedNodes.push_back(std::move(*owner));
    m_nodes.erase(owner);
}

// Each tree starts from the name as given, so an alias in the root tree has no effect on the
// orphans.
FoundSite ActorScope::FindHostSite(std::string_view name) const {
    FoundSite found = Root != nullptr ? Root->FindHostSiteInTree(name) : FoundSite();
    for (size_t i = 0; !found && i < Orphans.size(); ++i) {
        found = Orphans[i]->FindHostSiteInTree(name);
    }
    return found;
}

ActorNode* ActorScope::FindActor(Entity actor) const {
    return FindNode([actor](const ActorNode& node) { return node.Actor == actor; });
}

void ActorScope::QueueEvent(const ActorEvent& event, ActorNode& node) {
    node.PendingEvents.push(event);
    ++m_raisedEvents;
}

void ActorScope::DispatchEventToActorTree(const ActorEvent& event, ActorNode& node) {
    QueueEvent(event, node);
    for (ActorNode* child : node.Children) {
        DispatchEventToActorTree(event, *child);
    }
}

// Queuing runs no rules, so the lists cannot change during this walk.
void ActorScope::DispatchEventToActorScope(const ActorEvent& event) {
    if (Root != nullptr) {
        DispatchEventToActorTree(event, *Root);
    }
    for (ActorNode* orphan : Orphans) {
        DispatchEventToActorTree(event, *orphan);
    }
}

void ActorScope::ProcessAllEvents() {
    // Events queued before the update do not count towards the limit, only those raised while it
    // runs.
    m_raisedEvents = 0;
    // An event may go to a node that the walk has passed, so only a walk that raises none is final.
    for (bool again = true; again && !IsOverrun();) {
        const int raisedBefore = m_raisedEvents;
        // If a child raises an event for its parent, the count goes from 0 to 1 and a second walk
        // delivers it. If that one raises nothing, the count stays at 1 and the loop ends.
        again = ProcessTrees() || m_raisedEvents != raisedBefore;
    }
    if (IsOverrun()) {
        DropAllEvents();
    }
    m_removedNodes.clear();
}

bool ActorScope::ProcessTrees() {
    if (Root != nullptr && ProcessAllEventsInActorTree(*Root)) {
        return true;
    }
    // An index stays valid when a rule orphans more nodes and the list grows.
    for (size_t i = 0; i < Orphans.size(); ++i) {
        if (ProcessAllEventsInActorTree(*Orphans[i])) {
            return true;
        }
    }
    return false;
}

bool ActorScope::ProcessAllEventsInActorTree(ActorNode& node) {
    // True is passed straight up through all callers, since positions in the child lists may no
    // longer be right.
    if (node.Controller->ProcessPendingEvents(*this, node)) {
        return true;
    }
    // By index, because a rule may add to this list.
    for (size_t i = 0; i < node.Children.size(); ++i) {
        if (ProcessAllEventsInActorTree(*node.Children[i])) {
            return true;
        }
    }
    return false;
}

void ActorScope::DropAllEvents() {
    // Finds one actor to name in the log; if no event is waiting, nothing is logged.
    const ActorNode* waiting =
        FindNode([](const ActorNode& node) { return !node.PendingEvents.empty(); });
    if (waiting != nullptr) {
        Log::Error(
            "The rules around actor {} raised more than {} events in one update. The rest "
            "are dropped.",
            waiting->Name, MostRaisedEvents);
    }
    for (const auto& node : m_nodes) {
        node->PendingEvents = {};
    }
}

}  // namespace QELM::Engine::Presentation
