#pragma once

#include <map>
#include <string_view>

#include "platform/core/Files.h"
#include "platform/input/InputEvent.h"

namespace Platform {

/// Input written down beforehand: a JSON list of entries, each with a frame number and one action.
/// Points are screen pixels from the bottom left.
///
///     [{"frame": 10, "click": [640, 360]},
///      {"frame": 20, "key": "Home"},
///      {"frame": 30, "touchDown": [100, 200], "finger": 1}]
///
/// - At a point: "move", "click", "mouseDown" and "mouseUp", with "button": "Left" (the default),
///   "Right" or "Middle"; "tap", "touchDown", "touchMove", "touchUp" and "touchCancel", with
///   "finger" (0 by default).
/// - With a key's name: "key", "keyDown", "keyUp".
/// - "wheel" with a number of notches, "text" with characters.
///
/// "click", "tap" and "key" press in their frame and release in the next.
class InputScript {
public:
    /// Throws an IoError, or a FormatError that names the file and the entry.
    static InputScript Load(const Files::Path& path);
    static InputScript Parse(std::string_view text, std::string_view source);

    /// Queues the events of that frame. Call it before `Input::BeginFrame`.
    void Feed(int frame) const;

private:
    std::multimap<int, InputEvent> m_events;
};

}  // namespace Platform
