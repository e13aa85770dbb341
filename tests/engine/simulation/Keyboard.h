#pragma once

#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {

/// Runs one frame in which the key goes down. It comes up in the next.
inline void Press(Battle& battle, Platform::Key key) {
    Platform::Input::Queue(Platform::KeyEvent{key, true});
    Platform::Input::Queue(Platform::KeyEvent{key, false});
    battle.Step();
}

}  // namespace QELM::Engine
