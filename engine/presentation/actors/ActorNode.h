#pragma once

#include <list>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "engine/components/ActorEvent.h"
#include "engine/presentation/actors/AnimationClipKey.h"
#include "qelm/engine/actor.pb.h"

namespace QELM::Engine {
struct ActorResource;
}

namespace QELM::Engine::Presentation {

class BaseActorController;
struct ActorNode;

/// A host site that was looked up by name.
struct FoundSite {
    /// Null when nothing has the name.
    ActorNode* Node = nullptr;
    /// In the host-site buffer of the node's entity.
    int Index = 0;

    explicit operator bool() const { return Node != nullptr; }
};

/// One actor, as its rules see it. Its scope owns it; where and how it is shown is on its entity.
struct ActorNode {
    template <typename Value>
    using ByName = std::map<std::string, Value, std::less<>>;
    using Expressions = Proto::ActorExpressions;

    /// Searches this node, then its descendants. An alias holds from its node downwards.
    FoundSite FindHostSiteInTree(std::string_view name);

    /// The first node of this tree that passes the test, parents before children; null for none.
    template <typename Test>
    ActorNode* FindInTree(const Test& test) {
        if (test(*this)) {
            return this;
        }
        for (ActorNode* child : Children) {
            if (ActorNode* found = child->FindInTree(test)) {
                return found;
            }
        }
        return nullptr;
    }

    // Both number names from 1, in the order of their first use on this node.
    int AllocateEventId(const std::string& name);
    int AllocateTimerId(const std::string& name);

    // Whatever an expression leaves out counts as 0. A random one draws from the world's generator.
    FP GetValue(const Expressions::Expression& expression) const;
    FP GetValue(const Expressions::CompareExpression& compare) const;
    FP GetValue(const Expressions::AddExpression& sum) const;
    FP GetValue(const Expressions::IfExpression& conditional) const;
    FP GetValue(const Expressions::IfExpression::Condition& condition) const;
    FP GetValue(const Expressions::Value& operand) const;
    FP GetValue(const Expressions::ConstantValue& constant) const;
    FP GetValue(const Expressions::VariableValue& variable) const;
    FP GetValue(const Expressions::RandomIntValue& range) const;

    /// Null for a root or an orphan.
    ActorNode* Parent = nullptr;
    /// In the order of their creation.
    std::vector<ActorNode*> Children;
    /// Of the actor's record, which outlives it.
    std::string_view Name;
    BaseActorController* Controller = nullptr;
    Entity Actor;

    /// Indices into the entity's host-site buffer; 0 is the actor's origin.
    ByName<int> HostSites;
    /// From an alias to the name that it stands for.
    ByName<std::string> Aliases;

    /// Filled through the scope. A list, since it is nearly always empty and then holds no memory.
    std::queue<ActorEvent, std::list<ActorEvent>> PendingEvents;

    /// The clip that a rule started, if any.
    AnimationClipKey RunningClipKey{.ClipId = Clips::None};
    AnimationClipValue RunningClipValue;

    int LastTimerId = 0;
    ByName<int> TimerNameToIds;
    std::map<int, std::string> TimerIdToNames;
    ByName<FP> Variables;
    ByName<int> EventIds;

    /// The death clip has been started, and no other may follow it.
    bool Dead = false;

    /// Which of its record's resources this actor shows.
    const ActorResource* Resource = nullptr;
};

}  // namespace QELM::Engine::Presentation
