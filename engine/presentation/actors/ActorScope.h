#pragma once

#include <memory>

#include "engine/presentation/actors/ActorNode.h"

namespace QELM::Engine::Presentation {

/// The actors of one unit, missile, persistent effect or free-standing model: a main tree, and the
/// trees whose parents were destroyed. Searches go through them in that order. Scopes know nothing
/// of each other.
class ActorScope {
public:
    /// Rules that raise more events than this in one update are taken to be going round in circles.
    static constexpr int MostRaisedEvents = 4096;

    explicit ActorScope(const Target& source) : Source(source) {}

    bool IsEmpty() const { return Root == nullptr && Orphans.empty(); }

    /// A blank node: the last child of `parent` or, without one, the root.
    ActorNode& AddNode(ActorNode* parent);

    /// Takes the node out of its tree and orphans its children. Its memory lasts until the end of
    /// ProcessAllEvents, since it may be the one that is running.
    void RemoveNode(ActorNode& node);

    FoundSite FindHostSite(std::string_view name) const;

    /// The first node that passes the test, parents before children; null for none.
    template <typename Test>
    ActorNode* FindNode(const Test& test) const {
        ActorNode* found = Root != nullptr ? Root->FindInTree(test) : nullptr;
        for (size_t i = 0; found == nullptr && i < Orphans.size(); ++i) {
            found = Orphans[i]->FindInTree(test);
        }
        return found;
    }

    ActorNode* FindActor(Entity actor) const;

    // These queue an event for one node, for a node and its descendants, and for all.
    void QueueEvent(const ActorEvent& event, ActorNode& node);
    void DispatchEventToActorTree(const ActorEvent& event, ActorNode& node);
    void DispatchEventToActorScope(const ActorEvent& event);

    /// Runs the queued events, and those that they raise, until none is left.
    void ProcessAllEvents();

    /// Whether the running ProcessAllEvents is about to give up.
    bool IsOverrun() const { return m_raisedEvents > MostRaisedEvents; }

    /// What an actor without a parent is hosted at.
    const Target Source;
    /// The simulation's entity; for a free-standing model, its first actor's.
    Entity Key;
    ActorNode* Root = nullptr;
    /// In the order in which they lost their parents.
    std::vector<ActorNode*> Orphans;

private:
    // Both return true when they stop early because the trees may have changed.
    bool ProcessTrees();
    bool ProcessAllEventsInActorTree(ActorNode& node);

    void DropAllEvents();

    std::vector<std::unique_ptr<ActorNode>> m_nodes;
    std::vector<std::unique_ptr<ActorNode>> m_removedNodes;
    int m_raisedEvents = 0;
};

}  // namespace QELM::Engine::Presentation
