/*
 * Logs one line per touch on every update, with the event system's answer for the finger beside a
 * hit test at the touch's position, so that a difference between the two shows. Without an event
 * system it logs nothing.
 */
#include "game/dev/probes/TouchTest.h"

#include "engine/common/Bool.h"
#include "platform/input/Input.h"
#include "platform/ui/events/EventSystem.h"

namespace QELM::TarnWick {

bool TouchTest::IsPointerOverUIObject(const Platform::Vector2& position) {
    return Ui::EventSystem::HitTest(position) != nullptr;
}

void TouchTest::OnUpdate() {
    namespace Input = Platform::Input;
    using Engine::Common::Bool;
    if (!Ui::EventSystem::Exists()) {
        return;
    }
    // Read once for all touches, since it does not depend on a finger; null is logged as an empty
    // name.
    const Component* focus = Ui::EventSystem::Focus();
    for (const Platform::Touch& touch : Input::Touches()) {
        Log::Info(
            "Touch {}, ({:.1f}, {:.1f}), finger: {}, onUi: {}, onUi2: {}, ob: {}, currentInput: {}",
            Platform::EnumName(touch.Phase), touch.Position.x, touch.Position.y, touch.FingerId,
            Bool(Input::IsPointerOverUi(touch.FingerId)).ToString(),
            Bool(IsPointerOverUIObject(touch.Position)).ToString(),
            focus ? focus->Owner().Name() : "",
            Input::TouchesActAsMouse() ? "touch and mouse" : "touch");
    }
}

}  // namespace QELM::TarnWick
