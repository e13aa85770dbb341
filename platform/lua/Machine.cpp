#include "platform/lua/Machine.h"

#include <malloc.h>

#include <cstdlib>
#include <exception>
#include <new>
#include <utility>

#include "platform/core/MemoryAccount.h"
#include "platform/core/Terminal.h"
#include "platform/core/Text.h"
#include "platform/lua/Conversion.h"
#include "platform/lua/Errors.h"

// This build of Lua raises its errors as C++ exceptions of a private type, so destructors run, and
// a handler for std::exception lets them pass. It would swallow ours, which are therefore caught
// before they reach it.

namespace Platform::Lua {
namespace {

constexpr const char* NativeMetatable = "Platform.Lua.Native";

/// How often a confined state counts its instructions: rarely enough to cost nothing.
constexpr int InstructionCountInterval = 10'000;

/// Making data is work too, and some of it is one instruction however much is made (a `..` of two
/// long strings, `string.upper`): so many bytes count as one instruction.
constexpr size_t BytesPerInstruction = 16;

/// Freeing a block this large may have taken the account far down.
constexpr size_t LargeBlock = 64 * 1024;

struct ProtectedCall {
    const std::function<void(lua_State*)>& Action;
    std::exception_ptr Thrown;
};

int RunProtected(lua_State* lua) {
    auto& call = *static_cast<ProtectedCall*>(lua_touserdata(lua, 1));
    lua_settop(lua, 0);
    try {
        call.Action(lua);
    } catch (const std::exception&) {
        call.Thrown = std::current_exception();
    }
    return 0;
}

/// A script may raise any value; this makes it text while the failing call is still on the stack.
int DescribeError(lua_State* lua) {
    if (lua_type(lua, 1) != LUA_TSTRING) {
        luaL_where(lua, 2);
        luaL_tolstring(lua, 1, nullptr);
        lua_concat(lua, 2);
    }
    return 1;
}

/// An error outside any protected call, which Protect lets no script raise: Lua ends the
/// program after this, and the line says why.
int Panic(lua_State* lua) {
    const char* text = lua_type(lua, -1) == LUA_TSTRING ? lua_tostring(lua, -1) : "no message";
    Terminal::Error(std::string("Lua error outside a protected call: ") + text);
    return 0;
}

int CollectNative(lua_State* lua) {
    *static_cast<Native*>(lua_touserdata(lua, 1)) = nullptr;
    return 0;
}

/// Pushes the text, led by the chunk and line of the running native's caller.
void PushMessage(lua_State* lua, const char* text) {
    lua_settop(lua, 0);
    luaL_where(lua, 1);
    lua_pushstring(lua, text);
    lua_concat(lua, 2);
}

/// The error on top of the stack, as it is told to the host.
std::string ErrorText(lua_State* lua) {
    size_t size = 0;
    const char* text = lua_isstring(lua, -1) ? lua_tolstring(lua, -1, &size) : "";
    return Text::Shortened({text, size}, MaxErrorLength);
}

std::string StackTrace(lua_State* lua) {
    luaL_traceback(lua, lua, nullptr, 0);
    std::string trace = TextAt(lua, -1);
    lua_pop(lua, 1);
    return trace;
}

}  // namespace

Machine::Machine() {
    // Ours from the first block on, so that the account is charged for each as it is for every
    // other: by what the C library sets aside for it, not by what Lua asked for.
    m_lua = lua_newstate(Allocate, this);
    if (!m_lua) {
        throw std::bad_alloc();
    }
    lua_atpanic(m_lua, Panic);
    *static_cast<Machine**>(lua_getextraspace(m_lua)) = this;
}

Machine::~Machine() {
    lua_close(m_lua);
}

Machine& Machine::Of(lua_State* lua) {
    return **static_cast<Machine**>(lua_getextraspace(lua));
}

void Machine::Confine(size_t memoryBytes, int64_t instructionsPerEntry) {
    m_memoryLimit = memoryBytes;
    m_instructionLimit = instructionsPerEntry;
    lua_sethook(m_lua, CountInstructions, LUA_MASKCOUNT, InstructionCountInterval);
}

void* Machine::Allocate(void* self, void* block, size_t oldSize, size_t newSize) {
    Machine& machine = *static_cast<Machine*>(self);
    // Without a block, the old size is the kind of object that Lua is about to make.
    const size_t held = block ? oldSize : 0;
    // What the account was charged for the block, which may be more than Lua asked for.
    const size_t charged = block ? malloc_usable_size(block) : 0;
    if (newSize == 0) {
        std::free(block);
        machine.m_memoryUsed -= held;
        Platform::Memory::Release(charged);
        // A collection frees in one sweep what the script made over many frames.
        if (charged >= LargeBlock) {
            Platform::Memory::GiveBackIfFallen();
        }
        return nullptr;
    }
    if (newSize > held && newSize - held > machine.m_memoryLimit - machine.m_memoryUsed) {
        return nullptr;
    }
    // The script's data counts toward all that the game holds; past the budget Lua fails the
    // call, and whoever made it is named for the memory.
    if (newSize > charged && !Platform::Memory::Allows(newSize - charged)) {
        Platform::Memory::NoteFailure(newSize - charged);
        return nullptr;
    }
    void* moved = std::realloc(block, newSize);
    if (!moved) {
        // The system's refusal, which ends the run as the budget's would.
        Platform::Memory::NoteFailure(newSize > charged ? newSize - charged : 0);
    } else {
        Platform::Memory::Release(charged);
        Platform::Memory::Charge(malloc_usable_size(moved));
        machine.m_memoryUsed = machine.m_memoryUsed - held + newSize;
        if (newSize > held) {
            machine.SpendOnData(newSize - held);
        }
    }
    return moved;
}

void Machine::CountInstructions(lua_State* lua, lua_Debug* /*event*/) {
    Machine& machine = Of(lua);
    const int64_t counted = machine.m_hurried ? 1 : InstructionCountInterval;
    machine.m_instructionsLeft -= counted;
    machine.m_instructionsCounted += counted;
    if (machine.Exhausted()) {
        // A hook runs as part of the function that it interrupts.
        machine.RaiseLimit(lua, 0);
    }
}

void Machine::SpendOnData(size_t bytes) {
    const auto counted = static_cast<int64_t>(bytes / BytesPerInstruction);
    m_instructionsLeft -= counted;
    m_instructionsCounted += counted;
    // No error may be raised from inside an allocation, so the next instruction raises it.
    if (Exhausted() && !m_hurried) {
        m_hurried = true;
        lua_sethook(m_lua, CountInstructions, LUA_MASKCOUNT, 1);
    }
}

void Machine::Spend(lua_State* lua, int64_t instructions) {
    m_instructionsLeft -= instructions;
    m_instructionsCounted += instructions;
    if (Exhausted()) {
        // Level 1 is the script that called the native.
        RaiseLimit(lua, 1);
    }
}

std::string Machine::Where() const {
    lua_Debug level{};
    for (int depth = 0; lua_getstack(m_lua, depth, &level); ++depth) {
        if (lua_getinfo(m_lua, "Sl", &level) && level.currentline > 0) {
            return fmt::format("{}:{}", level.short_src, level.currentline);
        }
    }
    return {};
}

bool Machine::Exhausted() const {
    return m_instructionsLeft < 0 && m_entries > 0 && m_instructionLimit > 0;
}

void Machine::RaiseLimit(lua_State* lua, int level) {
    luaL_where(lua, level);
    lua_pushfstring(lua, "the script ran for more than %d instructions without returning",
                    static_cast<int>(m_instructionLimit));
    lua_concat(lua, 2);
    lua_error(lua);
}

void Machine::Protect(const std::function<void(lua_State*)>& action) {
    if (!lua_checkstack(m_lua, 3)) {
        throw ScriptError("stack overflow");
    }
    if (m_entries == 0) {
        m_instructionsLeft = m_instructionLimit;
        if (std::exchange(m_hurried, false)) {
            lua_sethook(m_lua, CountInstructions, LUA_MASKCOUNT, InstructionCountInterval);
        }
    }
    struct Entry {
        int& Count;
        ~Entry() { --Count; }
    } entry{++m_entries};
    ProtectedCall call{action};
    const int top = lua_gettop(m_lua);
    lua_pushcfunction(m_lua, DescribeError);
    lua_pushcfunction(m_lua, RunProtected);
    lua_pushlightuserdata(m_lua, &call);
    const bool failed = lua_pcall(m_lua, 1, 0, top + 1) != LUA_OK;
    const std::string message = failed ? ErrorText(m_lua) : "";
    lua_settop(m_lua, top);
    if (failed) {
        Throw(message);
    }
    if (call.Thrown) {
        std::rethrow_exception(call.Thrown);
    }
}

void Machine::Throw(const std::string& message) {
    // The script may have caught the host's failure and raised an error of its own since.
    const std::optional<HostFailure> failure = std::exchange(m_hostFailure, std::nullopt);
    if (failure && failure->LuaMessage == message) {
        throw HostError(message, failure->StackTrace);
    }
    throw ScriptError(message);
}

int Machine::CallNative(lua_State* lua) {
    try {
        const auto& native = *static_cast<Native*>(lua_touserdata(lua, lua_upvalueindex(1)));
        PushValue(lua, native(Arguments(lua, 1, lua_gettop(lua))));
        return 1;
    } catch (const ScriptError& error) {
        PushMessage(lua, error.what());
    } catch (const std::exception& error) {
        PushMessage(lua, error.what());
        Of(lua).m_hostFailure = HostFailure{ErrorText(lua), StackTrace(lua)};
    }
    return lua_error(lua);
}

Ref Machine::Hold(lua_State* lua, int index) {
    Ref ref;
    if (!lua_isnil(lua, index)) {
        const auto slot = std::make_shared<Ref::Slot>();
        slot->Owner = Of(lua).weak_from_this();
        slot->Type = lua_type(lua, index);
        luaL_checkstack(lua, 2, nullptr);
        lua_pushvalue(lua, index);
        slot->Key = luaL_ref(lua, LUA_REGISTRYINDEX);
        ref.m_slot = slot;
    }
    return ref;
}

void Machine::Push(lua_State* lua, const Ref& ref) {
    if (ref.IsNil()) {
        lua_pushnil(lua);
        return;
    }
    if (ref.m_slot->Owner.lock().get() != &Of(lua)) {
        throw InvalidOperationError("a value of one Lua state cannot pass into another");
    }
    lua_rawgeti(lua, LUA_REGISTRYINDEX, ref.m_slot->Key);
}

void Machine::Push(lua_State* lua, Native native) {
    std::construct_at(static_cast<Native*>(lua_newuserdata(lua, sizeof(Native))),
                      std::move(native));
    if (luaL_newmetatable(lua, NativeMetatable)) {
        lua_pushcfunction(lua, CollectNative);
        lua_setfield(lua, -2, "__gc");
    }
    lua_setmetatable(lua, -2);
    lua_pushcclosure(lua, CallNative, 1);
}

Ref Machine::NewFunction(Native native) {
    Ref function;
    Protect([&](lua_State* lua) {
        Push(lua, std::move(native));
        function = Hold(lua, -1);
    });
    return function;
}

Ref Machine::NewTable(Value::Record metatable) {
    Ref table;
    Protect([&](lua_State* lua) {
        lua_newtable(lua);
        PushValue(lua, Value(std::move(metatable)));
        lua_setmetatable(lua, -2);
        table = Hold(lua, -1);
    });
    return table;
}

Ref::Slot::~Slot() {
    const std::shared_ptr<Machine> machine = Owner.lock();
    if (machine && lua_checkstack(machine->m_lua, 1)) {
        luaL_unref(machine->m_lua, LUA_REGISTRYINDEX, Key);
    }
}

}  // namespace Platform::Lua
