#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Event.h"
#include "platform/input/Cursor.h"
#include "platform/input/InputScript.h"
#include "platform/scene/FrameLoop.h"

union SDL_Event;
struct SDL_TouchFingerEvent;

namespace Platform {

class CursorCache;

/// Feeds `Input` at the start of every frame for as long as it lives: from the devices when the
/// screen is open, and from a script if it has one. Closing the window asks the frame loop to quit.
/// Make it after opening the screen, and destroy it before closing that.
class EventPump {
public:
    explicit EventPump(InputScript script = {});
    ~EventPump();

    /// Raised when the window gains or loses the keyboard.
    Event<bool> FocusChanged;
    Event<> LowMemory;

private:
    void Update();
    void Translate(const SDL_Event& event);
    void TranslateFinger(const SDL_TouchFingerEvent& event, TouchPhase phase);

    InputScript m_script;
    std::unique_ptr<CursorCache> m_cursors;

    /// The system's id of each finger that is down; the index is the game's id for it.
    std::vector<std::optional<int64_t>> m_fingers;
    FrameHook m_hook;
};

}  // namespace Platform
