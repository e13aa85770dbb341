#pragma once

#include "engine/simulation/input/InputEvent.h"
#include "engine/simulation/input/PlayerOrders.h"

namespace QELM::Engine {

class PreSelectionSystem;
class SelectTargetSystem;

enum class LeftMouseMode { Select, UseAbility };

/// The mouse buttons: the left selects or casts, the right sends the selection off or cancels.
class MouseInput {
public:
    MouseInput(World& world, SelectionStatus& status, PlayerOrders& orders);

    InputFollowUp Handle(const InputEvent& event);

private:
    void PressLeft();
    void ReleaseLeft();
    void PressRight();

    SelectionStatus& m_status;
    PlayerOrders& m_orders;
    const SelectTargetSystem& m_selectTargetSystem;
    const PreSelectionSystem& m_preSelectionSystem;
    bool m_leftMouseDown = false;
    LeftMouseMode m_leftMouseMode = LeftMouseMode::Select;
};

}  // namespace QELM::Engine
