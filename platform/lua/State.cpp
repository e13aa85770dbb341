/*
 * Gives the host one Lua interpreter, held through a shared Machine. Work on the raw Lua stack
 * runs inside Machine::Protect, and what must outlast it is taken off the stack there, as a Ref or
 * a string. The constructor opens the standard libraries and holds the globals before it restricts
 * them, because both restrictions work through this same object. Modules for `require` are wired
 * in through the `package` table.
 */
#include "platform/lua/State.h"

#include "platform/core/Text.h"
#include "platform/lua/BoundedFunctions.h"
#include "platform/lua/Conversion.h"
#include "platform/lua/Machine.h"
#include "platform/lua/PatternFunctions.h"
#include "platform/lua/Sandbox.h"
#include "platform/lua/StandardLibraries.h"

namespace Platform::Lua {
namespace {

/// Lua takes a name without one of its two marks for the source itself, and quotes it.
std::string MarkedChunkName(std::string_view name) {
    // "menu" becomes "@menu", while "=libraries" stays as it is.
    return (name.starts_with('@') || name.starts_with('=') ? "" : "@") + std::string(name);
}

}  // namespace

State::State(Libraries libraries) : m_machine(std::make_shared<Machine>()) {
    m_machine->Protect([&](lua_State* lua) {
        luaL_openlibs(lua);
        lua_pushglobaltable(lua);
        m_globals = Machine::Hold(lua, -1);
    });
    if (libraries == Libraries::Sandbox) {
        // The limits come first, so that the sandbox's own setup already runs within them.
        m_machine->Confine(SandboxMemoryBytes, SandboxInstructionsPerEntry);
        // Before the sandbox's own additions, which keep the string functions that they use.
        m_machine->Protect([](lua_State* lua) {
            ReplaceUnboundedFunctions(lua);
            lua_getglobal(lua, "string");
            ReplacePatternFunctions(lua);
        });
        RestrictToSandbox(*this);
    } else {
        RestrictStandardLibraries(*this);
    }
}

State::~State() = default;

Ref State::Compile(std::string_view source, std::string_view chunkName) {
    Ref function;
    m_machine->Protect([&](lua_State* lua) {
        const std::string_view text = Text::WithoutByteOrderMark(source);
        const std::string name = MarkedChunkName(chunkName);
        // The length is passed, so the source may hold zero bytes, but the name must end in one.
        // On failure Lua leaves the message on top of the stack, where the function would have
        // been.
        if (luaL_loadbufferx(lua, text.data(), text.size(), name.c_str(), "t") != LUA_OK) {
            throw ScriptError(TextAt(lua, -1));
        }
        function = Machine::Hold(lua, -1);
    });
    return function;
}

Ref State::Run(std::string_view source, std::string_view chunkName) {
    return Compile(source, chunkName)();
}

int64_t State::InstructionsCounted() const {
    return m_machine->InstructionsCounted();
}

void State::Spend(int64_t instructions) {
    m_machine->Spend(instructions);
}

std::string State::Where() const {
    return m_machine->Where();
}

std::string State::StackTrace() {
    std::string trace;
    m_machine->Protect([&](lua_State* lua) {
        // Level 0 starts the trace at the function now running.
        luaL_traceback(lua, lua, nullptr, 0);
        trace = TextAt(lua, -1);
    });
    return trace;
}

Ref State::ToLua(const Value& value) {
    Ref ref;
    m_machine->Protect([&](lua_State* lua) {
        PushValue(lua, value);
        ref = Machine::Hold(lua, -1);
    });
    return ref;
}

Ref State::NewFunction(Native native) {
    return m_machine->NewFunction(std::move(native));
}

ClassBinding& State::Class(const std::type_info& type) {
    return m_machine->Classes.Class(type);
}

void State::SetResolver(std::unique_ptr<const Resolver> resolver) {
    m_machine->References = std::move(resolver);
}

void State::AddBuiltInModule(const std::string& name, Native open) {
    // `require` looks here with its first searcher, calls `open` and keeps the result in
    // `package.loaded`, so that a second `require` does not call it again.
    m_globals["package"]["preload"].Set(name, NewFunction(std::move(open)));
}

void State::AddModuleLoader(ModuleLoader loader) {
    // Follows Lua's protocol for searchers: a function is what loads the module, and a text is a
    // reason that `require` adds to its error when no searcher succeeds. `name` is this call's own
    // copy, and the chunk and the message both show it as the loader left it. The searcher holds
    // this State's address, which stays put, since a State cannot be copied or moved.
    const Ref searcher = NewFunction(Bind([this, loader](std::string name) -> Value {
        const std::optional<std::string> source = loader(name);
        return source ? Value(Compile(*source, name)) : Value("\n\tno asset '" + name + "'");
    }));
    // Place 1 is the searcher of built-in modules, so the first loader goes to 2 and the next to
    // 3.
    const int place = 2 + m_loaderCount++;
    m_globals["table"]["insert"](m_globals["package"]["searchers"], place, searcher);
}

void State::TuneCollector(int pause, int stepMultiplier) {
    m_machine->Protect([&](lua_State* lua) {
        lua_gc(lua, LUA_GCSETPAUSE, pause);
        lua_gc(lua, LUA_GCSETSTEPMUL, stepMultiplier);
    });
}

void State::CollectGarbage() {
    m_machine->Protect([](lua_State* lua) { lua_gc(lua, LUA_GCCOLLECT, 0); });
}

}  // namespace Platform::Lua
