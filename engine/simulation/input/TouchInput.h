#pragma once

#include "engine/simulation/input/InputEvent.h"
#include "engine/simulation/input/PlayerOrders.h"

namespace QELM::Engine {

class PreSelectionSystem;
class SelectTargetSystem;

enum class TouchMode { Invalid, DragCamera, DragUnit, MoveUnit, UseAbility, SelectUnit };

/// The one finger that the battle follows. What a touch means is settled by where it comes down,
/// and carried out when it lifts.
class TouchInput {
public:
    TouchInput(World& world, SelectionStatus& status, PlayerOrders& orders);

    InputFollowUp Handle(const InputEvent& event);

private:
    void ChooseMode();
    /// False when a ray misses the ground.
    bool Pan(const InputEvent& event);
    void EndTouch();
    void DropDraggedUnit();
    void SendSelectionTo(Entity target);

    SelectionStatus& m_status;
    PlayerOrders& m_orders;
    const SharedDataSystem& m_sharedDataSystem;
    const SelectTargetSystem& m_selectTargetSystem;
    const PreSelectionSystem& m_preSelectionSystem;
    bool m_touchDown = false;
    TouchMode m_touchMode = TouchMode::Invalid;
    FVector m_touchDownPosition;
};

}  // namespace QELM::Engine
