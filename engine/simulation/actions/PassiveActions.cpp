/*
 * Keeps the passive behaviours of a unit as elements in a buffer on its entity, and keeps tags,
 * stat modifiers, actor events and script hooks in step with them. ApplyPassiveBehavior either
 * adds an element or renews the one already there, and Remove is the one way out of the buffer.
 * RemoveAll and Restore carry persisting behaviours over a morph. Effects run in between can
 * change the same buffer, so elements are looked up again after them. Modifiers are reset only
 * after the element has been changed.
 */
#include "engine/simulation/actions/PassiveActions.h"

#include <algorithm>
#include <ranges>

#include "engine/simulation/actions/ActionContext.h"
#include "engine/simulation/actions/StatModifiers.h"
#include "engine/simulation/core/TagSystem.h"
#include "engine/simulation/effects/EffectCall.h"

namespace QELM::Engine {

// Copies the record's values into the element, which then has its own clock, stacks and flags.
// Fields not named here, such as Progress, RemoveState and AppliedTagInstanceId, keep their
// defaults; Add sets the tag instance afterwards.
PassiveActions::Element PassiveActions::NewPassiveBehavior(const BehaviorInfo& info, int count) {
    const Proto::Behavior& record = info.Proto;
    return {.BehaviorId = info.Id,
            .StackCount = count,
            .Duration = record.duration(),
            .PeriodicInterval = record.periodic_interval(),
            .PeriodicEffect = info.PeriodicEffect.Id,
            .PeriodicEffectCount = record.periodic_effect_count(),
            .ExpireEffect = info.ExpireEffect.Id,
            .Enabled = true,
            .PersistThroughMorph = record.persist_through_morph(),
            .UpdateDurationWhileDisabled = record.update_duration_while_disabled(),
            .DamageResponseStatus = DamageResponseStatus::FromProto(record.damage_response())};
}

// An unknown id or a dead target is ignored without an error.
void PassiveActions::ApplyPassiveBehavior(int behaviorId, Entity target, int count,
                                          std::optional<FP> updatedDuration) {
    const BehaviorData& behaviors = m_context.Data().BehaviorData;
    if (!behaviors.Exists(behaviorId) || !IsAlive(target)) {
        return;
    }
    const BehaviorInfo& info = *behaviors.GetBehavior(behaviorId);
    // Only an unmarked element counts as present. One already marked for removal is on its way
    // out, so the behaviour is added as a second element beside it.
    if (Find(behaviorId, target, PassiveBehaviorRemoveState::None) != nullptr) {
        Renew(info, target, count, updatedDuration);
    } else {
        Add(info, target, count, updatedDuration);
    }
}

void PassiveActions::Add(const BehaviorInfo& info, Entity target, int count,
                         std::optional<FP> duration) {
    Element element = NewPassiveBehavior(info, count);
    element.Duration = duration.value_or(element.Duration);
    // Only a positive duration is lengthened, whether it comes from the record or the caller: 10
    // with a random addition of 2 ends up between 10 and 12, while 0 stays 0.
    if (element.Duration > 0 && info.Proto.duration_random_addition() > 0) {
        element.Duration +=
            m_context.Random().Next(FP::Zero, FP(info.Proto.duration_random_addition()));
    }
    m_context.Actors.EnqueuePassiveBehaviorOnEvent(info.Id, target,
                                                   m_context.Entities.Get<UnitComponent>(target));
    // A behaviour whose record starts disabled still gets its element and its start effect, but no
    // tags until SetEnabled turns it on.
    element.Enabled = !info.Proto.disabled();
    if (element.Enabled) {
        element.AppliedTagInstanceId = AddTags(info, target);
    }
    // The element has to be in the buffer before the modifiers are reset and the start effect
    // runs, since both may look for it there. The start effect may also remove it again, so
    // nothing below touches the element.
    m_context.Entities.GetBuffer<Element>(target).push_back(element);

    ResetModifications(info, target);
    ApplyToSelf(info.StartEffect.Id, target);
    m_context.Script->OnUnitBehaviorAdd(target, info.Id, info.Name);
}

// Needs an unmarked element to be present, as ApplyPassiveBehavior has checked. Without
// refresh_stack the clock runs on and no refresh effect is applied, yet a given duration and the
// new stacks still count.
void PassiveActions::Renew(const BehaviorInfo& info, Entity target, int count,
                           std::optional<FP> duration) {
    const auto find = [&] { return Find(info.Id, target, PassiveBehaviorRemoveState::None); };
    // The refresh effect runs on the behaviour as it stands, so that it can read how long the
    // behaviour has run; only then do its clock and stacks take the refresh.
    const Element* const before = find();
    const bool refreshes = info.Proto.refresh_stack();
    // Worked out before the refresh effect, after which `before` may no longer point at the
    // element. A disabled behaviour restarts its clock only if its duration runs while disabled,
    // and it gets no refresh effect.
    const bool restarts = refreshes && (before->Enabled || before->UpdateDurationWhileDisabled);
    if (refreshes && before->Enabled) {
        ApplyToSelf(info.RefreshEffect.Id, target);
    }

    // The refresh effect may have moved the element, or removed it.
    Element* element = find();
    if (element == nullptr) {
        return;
    }
    if (restarts) {
        element->Progress = 0;
    }
    element->Duration = duration.value_or(element->Duration);

    // A maximum of 0 means no limit. With a maximum of 5, 4 stacks and a count of 3, only min(3, 5
    // - 4) = 1 is added. Comparing with the room left, rather than adding first, also keeps the
    // sum from overflowing.
    const int limit = info.Proto.max_stack_count() != 0 ? info.Proto.max_stack_count()
                                                        : std::numeric_limits<int>::max();
    if (element->StackCount < limit) {
        element->StackCount += std::min(count, limit - element->StackCount);
        ResetModifications(info, target);
    }
}

void PassiveActions::RemovePassiveBehavior(int behaviorId, Entity target, int count) {
    // A behaviour can be applied anew between being marked and being removed. The removal is meant
    // for the marked element, which nothing else would ever take off.
    Element* element = Find(behaviorId, target, PassiveBehaviorRemoveState::Remove);
    if (element == nullptr) {
        element = Find(behaviorId, target);
    }
    if (element == nullptr) {
        return;
    }
    // A count of 0 takes the whole behaviour off. Of 5 stacks, a count of 2 leaves 3, and a count
    // of 5 or more removes the element along with its final effect.
    if (count == 0 || element->StackCount <= count) {
        Remove(*element, target, true);
    } else {
        element->StackCount -= count;
        ResetModifications(InfoOf(*element), target);
    }
}

// `element` must lie in the target's own buffer. The last element moves into its place, so the
// buffer's order is not kept, and after the call the reference names another element or none.
void PassiveActions::Remove(Element& element, Entity target, bool withFinalEffect) {
    // The copy is needed because the next steps overwrite the slot, while the tag instance and the
    // Enabled flag are still to be read.
    const Element removed = element;
    auto& buffer = m_context.Entities.GetBuffer<Element>(target);
    element = buffer.back();
    buffer.pop_back();

    const BehaviorInfo& info = InfoOf(removed);
    ResetModifications(info, target);
    m_context.Tags.RemoveTag(target, removed.AppliedTagInstanceId);
    // Runs once the element and its tags are gone, so the final effect meets a unit without this
    // behaviour. A disabled behaviour ends without one.
    if (withFinalEffect && removed.Enabled) {
        ApplyToSelf(info.FinalEffect.Id, target);
    }
    m_context.Actors.EnqueuePassiveBehaviorOffEvent(info.Id, target,
                                                    m_context.Entities.Get<UnitComponent>(target));
}

// Only tells the script; the element stays until a removal takes it off.
void PassiveActions::ExpirePassiveBehavior(int behaviorId, Entity target) {
    if (const Element* element = Find(behaviorId, target)) {
        m_context.Script->OnUnitBehaviorExpire(target, behaviorId, InfoOf(*element).Name);
    }
}

void PassiveActions::ApplyEnableDisablePassiveBehavior(int behaviorId, Entity target,
                                                       bool toEnabled) {
    if (Element* element = Find(behaviorId, target)) {
        SetEnabled(*element, target, toEnabled);
    }
}

// Switching runs none of the start, refresh or final effects. The old tag instance goes first in
// both directions, so enabling twice does not leave two sets of tags.
void PassiveActions::SetEnabled(Element& element, Entity target, bool enabled) {
    const BehaviorInfo& info = InfoOf(element);
    const UnitComponent& unit = m_context.Entities.Get<UnitComponent>(target);
    element.Enabled = enabled;
    m_context.Tags.RemoveTag(target, element.AppliedTagInstanceId);
    if (enabled) {
        element.AppliedTagInstanceId = AddTags(info, target);
        m_context.Actors.EnqueuePassiveBehaviorOnEvent(info.Id, target, unit);
    } else {
        element.AppliedTagInstanceId = TagSystem::InvalidTagInstanceId;
        m_context.Actors.EnqueuePassiveBehaviorOffEvent(info.Id, target, unit);
    }
    ResetModifications(info, target);
}

std::vector<PassiveActions::Element> PassiveActions::RemoveAll(Entity target) {
    auto& buffer = m_context.Entities.GetBuffer<Element>(target);
    std::vector<Element> persisting;

    // Final effects change the buffer, so walk a copy and look each element up again.
    const std::vector<Element> before = buffer;
    for (const Element& listed : before | std::views::reverse) {
        if (Element* element = Find(listed.BehaviorId, target, listed.RemoveState)) {
            // The copy must be taken before Remove, which overwrites the slot. It keeps the
            // progress, stacks and duration that Restore puts back.
            if (element->PersistThroughMorph) {
                persisting.push_back(*element);
            }
            Remove(*element, target, true);
        }
    }

    // What the final effects applied goes too, and must not leave its tags and modifiers behind.
    while (!buffer.empty()) {
        // Without final effects nothing new is applied here, so each pass shortens the buffer and
        // the loop ends.
        Remove(buffer.back(), target, false);
    }
    return persisting;
}

// Adds the behaviour like a new one, start effect included, and then lays the saved state over it.
// Saved with a duration of 12 and a progress of 7, it has exactly these again, without the random
// addition that Add may have put on top.
void PassiveActions::Restore(Element saved, Entity target) {
    if (!IsAlive(target)) {
        return;
    }
    Add(InfoOf(saved), target, saved.StackCount, saved.Duration);

    // The start effect may have moved the new element, or removed it.
    auto newestFirst = m_context.Entities.GetBuffer<Element>(target) | std::views::reverse;
    // Add appends, so searching from the back finds the new element before an older one with the
    // same id.
    const auto added = std::ranges::find(newestFirst, saved.BehaviorId, &Element::BehaviorId);
    if (added == newestFirst.end()) {
        return;
    }
    // Must come before the saved state is copied in: SetEnabled also switches the tags and
    // modifiers, which copying the flag alone would not do.
    if (added->Enabled != saved.Enabled) {
        SetEnabled(*added, target, saved.Enabled);
    }
    // The saved id belongs to tags that were taken off with the old element. Keeping the live one
    // lets a later removal find the tags that are on the unit now.
    saved.AppliedTagInstanceId = added->AppliedTagInstanceId;
    *added = saved;
}

// Does not check for null, so the element's id must be one that the behaviour data knows.
const BehaviorInfo& PassiveActions::InfoOf(const Element& element) const {
    return *m_context.Data().BehaviorData.GetBehavior(element.BehaviorId);
}

// Without a state an element matches whether marked or not; the first in buffer order wins. The
// pointer holds only until the buffer next changes.
PassiveActions::Element* PassiveActions::Find(
    int behaviorId, Entity target, std::optional<PassiveBehaviorRemoveState> state) const {
    if (auto* buffer = m_context.Entities.TryGet<Buffer<Element>>(target)) {
        for (Element& element : *buffer) {
            if (element.BehaviorId == behaviorId && (!state || element.RemoveState == *state)) {
                return &element;
            }
        }
    }
    return nullptr;
}

// The returned instance id must be stored in the element, as RemoveTag needs it to take these tags
// off.
int PassiveActions::AddTags(const BehaviorInfo& info, Entity target) {
    return m_context.Tags.AddTags(target, TagSystem::GlobalEffectTreeId,
                                  info.Proto.behavior_tag_array());
}

void PassiveActions::ResetModifications(const BehaviorInfo& info, Entity target) {
    if (info.Proto.has_modifiers()) {
        StatModifiers(m_context.Entities, m_context.Data(), target, *m_context.TypeOf(target))
            .ResetModifications(info.Proto.modifiers());
    }
}

// An effect id of 0 stands for no effect, so callers pass the record's ids unchecked.
void PassiveActions::ApplyToSelf(int effectId, Entity unit) {
    if (effectId != 0) {
        EffectCall::OnSelf(m_context, unit).Apply(effectId);
    }
}

// An entity without stats counts as dead. Only applying and restoring ask this; removal does not,
// so a dead unit can still lose its behaviours.
bool PassiveActions::IsAlive(Entity unit) const {
    const auto* stats = m_context.Entities.TryGet<UnitStatsComponent>(unit);
    return stats != nullptr && stats->Alive();
}

}  // namespace QELM::Engine
