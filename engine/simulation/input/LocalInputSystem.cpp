/*
 * Queues the local player's input events and takes them in order, handing each to the mouse, the
 * touch or the HUD handling. All three are given the same PlayerOrders and SelectionStatus. An
 * event that asks for a second step stores its ray and goes back to the front of the queue, and
 * the rest wait behind it until the next update.
 */
#include "engine/simulation/input/LocalInputSystem.h"

#include "engine/components/SelectionComponents.h"
#include "engine/simulation/SharedDataSystem.h"

namespace QELM::Engine {

LocalInputSystem::LocalInputSystem()
    : ComponentSystemWithInitializer({.After = {"SelectedSystem", "SelectTargetSystem",
                                                "TargetingSystem", "PreSelectionSystem"}}) {}

// While targeting on behalf of one unit, only that unit gets the ability; otherwise each selected
// one does. Leaving targeting mode does not clear the stored ability, so the mode has to be
// checked first.
int LocalInputSystem::GetTargetingAbility(Entity unit) const {
    if (!SelectionStatus.IsTargeting()) {
        return 0;
    }
    const auto* selectable = Entities().TryGet<SelectableComponent>(unit);
    const bool isCaster =
        SelectionStatus.TargetingSourceType == TargetingSourceType::Unit
            ? unit == SelectionStatus.TargetingEntity
            : selectable != nullptr && selectable->State == SelectableState::Selected;
    return isCaster ? SelectionStatus.TargetingAbility : 0;
}

void LocalInputSystem::InitializeCrossReferences() {
    Fetch(m_sharedDataSystem);
    // The orders come first, since the mouse and the touch handlers are given a reference to them.
    m_orders.emplace(GetWorld(), SelectionStatus);
    m_mouse.emplace(GetWorld(), SelectionStatus, *m_orders);
    m_touch.emplace(GetWorld(), SelectionStatus, *m_orders);
}

void LocalInputSystem::OnUpdate() {
    while (!m_events.empty() && m_sharedDataSystem->UiManager().HasEventSystem()) {
        InputEvent event = TakeEvent();
        const InputFollowUp followUp = Handle(event);
        if (followUp.PostType != InputEventType::Invalid) {
            SelectionStatus.PointAlong(event.RayStart, event.RayDirection);
            event.Type = followUp.PostType;
            // At the front, the second step keeps its place: a queue of down, up becomes
            // post-down, up, so the press is finished before its release is looked at.
            m_events.push_front(event);
            return;
        }
        if (followUp.EndsFrame) {
            return;
        }
    }
}

// Of a run of mouse moves only the last matters.
InputEvent LocalInputSystem::TakeEvent() {
    // Move, move, down, move becomes move, down, move: moves on either side of a press are not
    // merged.
    while (m_events.size() > 1 && m_events[0].Type == InputEventType::MouseMove &&
           m_events[1].Type == InputEventType::MouseMove) {
        m_events.pop_front();
    }
    const InputEvent event = m_events.front();
    m_events.pop_front();
    return event;
}

InputFollowUp LocalInputSystem::Handle(const InputEvent& event) {
    // The comparisons rest on the order of the enum: mouse types, then touch, then HUD. A new type
    // must go inside its own group.
    if (event.Type >= InputEventType::ActivateAbilityForUnit) {
        HandleHudEvent(event);
        return {};
    }
    return event.Type >= InputEventType::TouchDown ? m_touch->Handle(event)
                                                   : m_mouse->Handle(event);
}

void LocalInputSystem::HandleHudEvent(const InputEvent& event) {
    switch (event.Type) {
        case InputEventType::ActivateAbilityForUnit:
            m_orders->EnterTargetingMode(event.AbilityEntity, event.AbilityId);
            m_orders->DeselectAll();
            if (Build::OutputDebugLog()) {
                Log::Info("Entity {} entering targeting mode with ability: {}", event.AbilityEntity,
                          event.AbilityId);
            }
            break;
        case InputEventType::ExitTargetingMode:
            m_orders->ExitTargetingMode();
            m_orders->DeselectAll();
            break;
        case InputEventType::UseAbilityForUnit:
            m_orders->UseInstantAbility(event.AbilityId, event.AbilityEntity);
            break;
        case InputEventType::SelectUnit:
            m_orders->SelectOnly(event.AbilityEntity);
            m_orders->ExitTargetingMode();
            break;
        case InputEventType::UnselectUnit: m_orders->Deselect(event.AbilityEntity); break;
        default: break;
    }
}

}  // namespace QELM::Engine
