/*
 * Shortens the platform's input names and treats both Shift keys as one.
 */
#pragma once

#include "platform/input/Input.h"

namespace QELM::Engine {

using Platform::Key;
namespace Input = Platform::Input;

inline bool IsShiftHeld() {
    return Input::IsHeld(Key::LeftShift) || Input::IsHeld(Key::RightShift);
}

}  // namespace QELM::Engine
