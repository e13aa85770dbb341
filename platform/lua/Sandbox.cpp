/*
 * Cuts a fresh state down to an allow-list of library names, then adds what a sandboxed script
 * gets besides: text helpers written in Lua, a `print` that goes to the log and a random generator
 * of the state's own. RestrictToSandbox runs the steps in a fixed order, since anything put in
 * before the trimming would have to be on the list to survive it. The native functions keep what
 * they need in their captures, so they go on working after the setup returns.
 */
#include "platform/lua/Sandbox.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/geometry/Random.h"
#include "platform/lua/Allowance.h"
#include "platform/lua/State.h"

namespace Platform::Lua {
namespace {

// Strings take their methods from the `string` table, so trimming it in place trims those too.
constexpr Allowance SandboxAllowances[] = {
    {"string", "len sub upper lower rep reverse byte char find match gmatch gsub format dump"},
    {"table", "insert remove concat sort pack unpack"},
    {"math",
     "abs acos asin atan atan2 ceil cos cosh deg exp floor fmod frexp ldexp log max min modf pow "
     "rad sin sinh sqrt tan tanh"},
    {"bit32", "band bor bxor bnot btest lshift rshift arshift lrotate rrotate extract replace"},
    {"_G",
     "_G _VERSION next pairs ipairs type tostring tonumber select assert error collectgarbage "
     "string table math bit32"},
};

/// The additions that are easiest said in Lua. The chunk's argument is `utf8`.
constexpr const char* Additions = R"(
    local codepoint, offset = (...).codepoint, (...).offset
    local sub, find = string.sub, string.find

    pack, unpack = table.pack, table.unpack
    _INTERPRETER = { version = _VERSION, sandboxed = true }

    function string.startsWith(text, start) return sub(text, 1, #start) == start end
    function string.endsWith(text, ending) return ending == "" or sub(text, -#ending) == ending end
    function string.contains(text, part) return find(text, part, 1, true) ~= nil end

    -- As string.byte, but in characters and giving code points.
    function string.unicode(text, first, last)
        first = first or 1
        last = last or first
        local from = first == 0 and 1 or offset(text, first) or (first < 0 and 1 or #text + 1)
        local to = last ~= 0 and offset(text, last) or (last > 0 and #text or 0)
        return codepoint(text, from, to < #text and to or #text)
    end
)";

void AddPrint(State& state) {
    // `tostring` is taken once, at setup, so a script that replaces the global later does not
    // change how its arguments are turned into text.
    const auto print = [toText = state.Globals()["tostring"]](const Arguments& arguments) {
        // A text is read where Lua holds it, and a lone one logged from there: a script may print
        // a text of many megabytes, of which the log keeps only the start.
        const auto textAt = [&](int index, std::string& made) -> std::string_view {
            if (arguments.IsString(index)) {
                return arguments.As<std::string_view>(index);
            }
            // The view returned points into `made`, so the caller must keep that string alive, and
            // the next call may overwrite it.
            made = toText(arguments.RefAt(index)).As<std::string>();
            return made;
        };
        std::string line;
        std::string made;
        for (int index = 0; index < arguments.Count(); ++index) {
            const std::string_view text = textAt(index, made);
            // Logged with no allocation of the script's own: a byte an instruction.
            arguments.Spend(1 + static_cast<int64_t>(text.size()));
            if (arguments.Count() == 1) {
                Log::Info(text);
                return Value();
            }
            line += (index > 0 ? "\t" : "");
            line += text;
        }
        // Reached with two or more arguments, or with none, which logs an empty line.
        Log::Info(line);
        return Value();
    };
    state.Globals().Set("print", state.NewFunction(print));
}

// Without a first argument the result is the generator's own real. Draw(6) covers 1 to 6, Draw(3,
// 7) covers 3 to 7, and Draw(0) throws, as 1 to 0 is empty.
Value Draw(Random& random, std::optional<int> first, std::optional<int> second) {
    if (!first) {
        return random.Value();
    }
    const int64_t least = second ? *first : 1;
    const int64_t most = second.value_or(*first);
    if (least > most) {
        throw ScriptError("bad argument to 'random' (interval is empty)");
    }
    // The bounds are 64-bit, so even the full range of int, a count of 2^32, does not overflow.
    const auto count = static_cast<uint64_t>(most - least + 1);
    // The upper half of the 64-bit product is the offset from `least`: for a count of 6, a draw of
    // 0x80000000 gives 3.
    return least + static_cast<int64_t>(random.Next() * count >> 32);
}

void AddRandom(State& state) {
    const bool isPinned = Settings::Current().FrameTime.has_value();
    // With a frame time set, the seed is 0 and every state starts on the same sequence. Both
    // functions below share the generator, which lives as long as either of them.
    const auto random = std::make_shared<Random>(isPinned ? 0 : Random::Global().Next());
    const auto draw = [random](std::optional<int> first, std::optional<int> second) {
        return Draw(*random, first, second);
    };
    // A negative seed wraps round: -1 becomes 2^64 - 1.
    const auto seed = [random](int value) { random->Seed(static_cast<uint64_t>(value)); };
    state.Globals()["math"].Set("random", state.NewFunction(Bind(draw)));
    state.Globals()["math"].Set("randomseed", state.NewFunction(Bind(seed)));
}

}  // namespace

void RestrictToSandbox(State& state) {
    // Fetched before the trimming, whose list has no `utf8`; the Ref keeps the table alive for the
    // chunk.
    const Ref utf8 = state.Globals()["utf8"];
    KeepOnly(state, SandboxAllowances);
    state.Compile(Additions, "sandbox")(utf8);
    AddPrint(state);
    AddRandom(state);
}

}  // namespace Platform::Lua
