#pragma once

#include <optional>
#include <vector>

#include "engine/components/PassiveBehaviorComponents.h"

namespace QELM::Engine {

class BehaviorInfo;
struct ActionContext;

/// Puts passive behaviours on units and takes them off, with all that follows from it: tags,
/// statistics, effects, actor events and script hooks. PassiveBehaviorSystem keeps their time.
///
/// An unknown behaviour, a missing unit, and a behaviour that the unit lacks are ignored.
class PassiveActions {
public:
    using Element = PassiveBehaviorBufferElement;

    explicit PassiveActions(ActionContext& context) : m_context(context) {}

    /// An enabled element at the start of its time. `count` is not capped.
    static Element NewPassiveBehavior(const BehaviorInfo& info, int count);

    /// Adds the behaviour to a living unit, or refreshes and stacks the one that it has.
    void ApplyPassiveBehavior(int behaviorId, Entity target, int count = 1,
                              std::optional<FP> updatedDuration = {});

    /// Takes off `count` stacks, or all for 0. The buffer's last element fills the gap.
    void RemovePassiveBehavior(int behaviorId, Entity target, int count = 0);

    /// Only tells the script; the removal is an action of its own.
    void ExpirePassiveBehavior(int behaviorId, Entity target);

    void ApplyEnableDisablePassiveBehavior(int behaviorId, Entity target, bool toEnabled);

    /// Removes all the unit's behaviours, last first, and returns those that persist through a
    /// morph as they were.
    std::vector<Element> RemoveAll(Entity target);

    /// Applies a behaviour that RemoveAll returned, which then goes on where it left off.
    void Restore(Element saved, Entity target);

private:
    const BehaviorInfo& InfoOf(const Element& element) const;

    /// The first element of the behaviour in that state, or in any; null without one. Applying an
    /// effect ends the pointer.
    Element* Find(int behaviorId, Entity target,
                  std::optional<PassiveBehaviorRemoveState> state = {}) const;

    void Add(const BehaviorInfo& info, Entity target, int count, std::optional<FP> duration);
    void Renew(const BehaviorInfo& info, Entity target, int count, std::optional<FP> duration);
    void Remove(Element& element, Entity target, bool withFinalEffect);
    void SetEnabled(Element& element, Entity target, bool enabled);

    int AddTags(const BehaviorInfo& info, Entity target);
    void ResetModifications(const BehaviorInfo& info, Entity target);
    void ApplyToSelf(int effectId, Entity unit);
    bool IsAlive(Entity unit) const;

    ActionContext& m_context;
};

}  // namespace QELM::Engine
