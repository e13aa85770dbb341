/*
 * Reads a JSON list of entries into events sorted by frame number, and hands them out one frame at
 * a time. `Parse` checks an entry's frame, finds the one member that names an action, and has the
 * matching function in `Actions` build the events for that frame and the one after. `Feed` puts
 * them in the same queue that device events use, so they follow the same rules there.
 */
#include "platform/input/InputScript.h"

#include <fmt/format.h>

#include <limits>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/core/Errors.h"
#include "platform/core/Json.h"
#include "platform/input/Input.h"

namespace Platform {

namespace {

using Events = std::vector<InputEvent>;

// Tries the numbers below `Limit` one by one and compares their names with the JSON value, so a
// value that is not a string matches none and ends in the error.
template <typename Enum>
Enum Named(const Json& name) {
    for (int number = 0; number < EnumNames::Limit; ++number) {
        if (name != "" && name == EnumNames::Of<Enum>().NameOf(number)) {
            return static_cast<Enum>(number);
        }
    }
    throw FormatError(fmt::format("{} is not a key or button.", name.dump()));
}
// A key numbered `Limit` or higher would never be found by the search above.
static_assert(static_cast<int>(Key::Other) < EnumNames::Limit);

/// The action's own value, and the entry that holds it and its options.
struct Action {
    // Both refer into the parsed document, so an `Action` must not outlive it.
    const Json& Value;
    const Json& Entry;

    Vector2 Point() const {
        if (!Value.is_array() || Value.size() != 2 || !Value[0].is_number() ||
            !Value[1].is_number()) {
            throw FormatError(fmt::format("{} is not a point [x, y].", Value.dump()));
        }
        return {Value[0].get<float>(), Value[1].get<float>()};
    }

    InputEvent Move() const { return MouseMoveEvent{Point()}; }

    InputEvent Button(bool down) const {
        return MouseButtonEvent{Named<MouseButton>(Entry.value("button", Json("Left"))), down};
    }

    InputEvent Press(bool down) const { return KeyEvent{Named<Key>(Value), down}; }

    InputEvent Finger(TouchPhase phase) const {
        const Json finger = Entry.value("finger", Json(0));
        // The kind is checked first, so that the comparison only ever sees an integer.
        if (KindOf(finger) != JsonKind::Int || finger < 0) {
            throw FormatError(fmt::format("{} is not a finger number.", finger.dump()));
        }
        return TouchEvent{finger.get<int>(), phase, Point()};
    }
};

/// What an action does in its own frame and in the one after.
struct Steps {
    Events Now;
    Events Next;
};

// Functions that fill only one list leave `Next` empty. Where a button is involved the move comes
// first, because a button event carries no position of its own.
const std::map<std::string, Steps (*)(Action)> Actions = {
    {"move", [](Action a) { return Steps{{a.Move()}}; }},
    {"click",
     [](Action a) {
         // A "click" in frame 10 moves and presses in frame 10 and releases in frame 11.
         return Steps{{a.Move(), a.Button(true)}, {a.Button(false)}};
     }},
    {"mouseDown",
     [](Action a) {
         return Steps{{a.Move(), a.Button(true)}};
     }},
    {"mouseUp",
     [](Action a) {
         return Steps{{a.Move(), a.Button(false)}};
     }},
    {"wheel",
     [](Action a) {
         // A value of the wrong type makes `get` throw; `Parse` catches that and adds the entry's
         // number.
         return Steps{{WheelEvent{{0, a.Value.get<float>()}}}};
     }},
    {"key",
     [](Action a) {
         return Steps{{a.Press(true)}, {a.Press(false)}};
     }},
    {"keyDown", [](Action a) { return Steps{{a.Press(true)}}; }},
    {"keyUp", [](Action a) { return Steps{{a.Press(false)}}; }},
    {"text", [](Action a) { return Steps{{TextEvent{a.Value.get<std::string>()}}}; }},
    {"tap",
     [](Action a) {
         return Steps{{a.Finger(TouchPhase::Began)}, {a.Finger(TouchPhase::Ended)}};
     }},
    {"touchDown", [](Action a) { return Steps{{a.Finger(TouchPhase::Began)}}; }},
    {"touchMove", [](Action a) { return Steps{{a.Finger(TouchPhase::Moved)}}; }},
    {"touchUp", [](Action a) { return Steps{{a.Finger(TouchPhase::Ended)}}; }},
    {"touchCancel", [](Action a) { return Steps{{a.Finger(TouchPhase::Canceled)}}; }},
};

int FrameOf(const Json& entry) {
    const Json* frame = FindMember(entry, "frame");
    // The largest int is refused because `Parse` may file events under `frame + 1`, which would
    // overflow.
    if (!frame || KindOf(*frame) != JsonKind::Int || *frame < 1 ||
        *frame == std::numeric_limits<int>::max()) {
        throw FormatError("\"frame\" must be a whole number from 1 up.");
    }
    return frame->get<int>();
}

Steps StepsOf(const Json& entry) {
    std::vector<Steps> found;
    for (const auto& [name, value] : entry.items()) {
        if (const auto action = Actions.find(name); action != Actions.end()) {
            // Matches are collected rather than returned at once, so that a second action in the
            // same entry is noticed below.
            found.push_back(action->second({value, entry}));
        } else if (name != "frame" && name != "button" && name != "finger") {
            // A misspelt option is an error instead of being passed over. "button" and "finger"
            // are accepted beside any action, even one that does not read them.
            throw FormatError(fmt::format("\"{}\" is not an action.", name));
        }
    }
    if (found.size() != 1) {
        throw FormatError("an entry holds exactly one action.");
    }
    return found.front();
}

}  // namespace

InputScript InputScript::Load(const Files::Path& path) {
    return Parse(Files::Read(path), path.string());
}

InputScript InputScript::Parse(std::string_view text, std::string_view source) {
    const Json entries = ParseJson(text, source);
    if (!entries.is_array()) {
        throw FormatError(fmt::format("{}: an input file is a list of entries.", source));
    }
    InputScript script;
    for (size_t i = 0; i < entries.size(); ++i) {
        // The checks inside do not know where they are, so their messages get the source and the
        // entry's number here, counted from 1.
        try {
            const int frame = FrameOf(entries[i]);
            const Steps steps = StepsOf(entries[i]);
            for (const InputEvent& event : steps.Now) {
                // A multimap keeps equal keys in the order of insertion, so events of one frame
                // stay in the order of the file. The entries themselves need not be sorted by
                // frame.
                script.m_events.emplace(frame, event);
            }
            for (const InputEvent& event : steps.Next) {
                script.m_events.emplace(frame + 1, event);
            }
        } catch (const std::exception& error) {
            throw FormatError(fmt::format("{}: entry {}: {}", source, i + 1, error.what()));
        }
    }
    return script;
}

// Nothing is used up: feeding the same frame twice queues its events twice. A frame without events
// gives an empty range.
void InputScript::Feed(int frame) const {
    const auto [first, last] = m_events.equal_range(frame);
    for (auto event = first; event != last; ++event) {
        Input::Queue(event->second);
    }
}

}  // namespace Platform
