#pragma once

#include <deque>
#include <optional>

#include "engine/simulation/input/MouseInput.h"
#include "engine/simulation/input/TouchInput.h"

namespace QELM::Engine {

/// Turns the local player's input events into actions. A press or a release takes two frames: the
/// first stores its ray, and the second acts on what the hit test found along it.
class LocalInputSystem final : public ComponentSystemWithInitializer {
public:
    using Label = LocalPlayerGroup;
    using InputEvent = Engine::InputEvent;
    using InputEventType = Engine::InputEventType;
    using TouchMode = Engine::TouchMode;
    using LeftMouseMode = Engine::LeftMouseMode;

    /// Only this system changes it.
    Engine::SelectionStatus SelectionStatus;

    LocalInputSystem();

    void EnqueueInputEvent(const InputEvent& event) { m_events.push_back(event); }
    const std::deque<InputEvent>& PendingEvents() const { return m_events; }

    void ExitTargetingMode() { m_orders->ExitTargetingMode(); }

    /// The ability that waits for a target on behalf of the unit, or 0.
    int GetTargetingAbility(Entity unit) const;

    TargetingTargetType GetAbilityTargetType(int abilityId) const {
        return m_orders->GetAbilityTargetType(abilityId);
    }

private:
    void InitializeCrossReferences() override;
    void OnUpdate() override;

    InputEvent TakeEvent();
    InputFollowUp Handle(const InputEvent& event);
    void HandleHudEvent(const InputEvent& event);

    std::deque<InputEvent> m_events;
    SharedDataSystem* m_sharedDataSystem = nullptr;
    std::optional<PlayerOrders> m_orders;
    std::optional<MouseInput> m_mouse;
    std::optional<TouchInput> m_touch;
};

}  // namespace QELM::Engine
