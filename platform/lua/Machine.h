#pragma once

#include <lua.hpp>

#include <functional>
#include <memory>
#include <optional>

#include "platform/lua/ClassBinder.h"

namespace Platform::Lua {

/// The interpreter behind a State, and the two doors between it and C++: `Protect` on the way in
/// and native functions on the way out. No error passes either unconverted. For this folder only.
class Machine : public std::enable_shared_from_this<Machine> {
public:
    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    /// `lua` may be a coroutine.
    static Machine& Of(lua_State* lua);

    /// Runs `action` on an empty stack. A Lua error inside it is thrown as a ScriptError or a
    /// HostError; the action's own exceptions come through as they are.
    void Protect(const std::function<void(lua_State*)>& action);

    static Ref Hold(lua_State* lua, int index);
    static void Push(lua_State* lua, const Ref& ref);
    static void Push(lua_State* lua, Native native);

    Ref NewFunction(Native native);

    /// From now on, an allocation that would take the state above `memoryBytes` fails as Lua's own
    /// "not enough memory", and an entry from C++ that runs more than `instructionsPerEntry` Lua
    /// instructions fails with an error of its own; each sixteen bytes allocated count as one, and
    /// natives may add to the count with Spend. Both are Lua errors, which leave the state fit for
    /// use.
    void Confine(size_t memoryBytes, int64_t instructionsPerEntry);

    /// Counts work that a native does for the script as that many instructions of the running
    /// entry, and raises the same Lua error as Lua's own instructions do once they are spent.
    void Spend(lua_State* lua, int64_t instructions);
    /// The same from a native that has no Arguments at hand: the machine runs no coroutines, so
    /// its own thread is the one that called.
    void Spend(int64_t instructions) { Spend(m_lua, instructions); }

    /// "chunk:line" of the innermost Lua function under way, or empty when none is.
    std::string Where() const;

    /// What Spend, the count and the allocations have taken, over all entries.
    int64_t InstructionsCounted() const { return m_instructionsCounted; }

    /// An empty table, with a metatable of these members.
    Ref NewTable(Value::Record metatable);

    ClassBinder Classes{*this};
    std::unique_ptr<const Resolver> References = std::make_unique<Resolver>();

private:
    friend Ref;

    /// The last exception that a native turned into a Lua error.
    struct HostFailure {
        std::string LuaMessage;
        std::string StackTrace;
    };

    static int CallNative(lua_State* lua);
    static void* Allocate(void* self, void* block, size_t oldSize, size_t newSize);
    static void CountInstructions(lua_State* lua, lua_Debug* event);
    void SpendOnData(size_t bytes);
    bool Exhausted() const;
    /// Raises the limit's error, naming the script at that level of the stack.
    void RaiseLimit(lua_State* lua, int level);
    [[noreturn]] void Throw(const std::string& message);

    lua_State* m_lua = nullptr;
    std::optional<HostFailure> m_hostFailure;

    size_t m_memoryUsed = 0;
    size_t m_memoryLimit = SIZE_MAX;
    int64_t m_instructionLimit = 0;
    int64_t m_instructionsLeft = 0;
    int64_t m_instructionsCounted = 0;
    /// Set when an allocation has spent the budget: the hook then runs at every instruction, to
    /// raise the error at the next one.
    bool m_hurried = false;
    /// How many calls of Protect are running: the instruction budget is the outermost one's.
    int m_entries = 0;
};

/// A place in the registry.
struct Ref::Slot {
    ~Slot();

    std::weak_ptr<Machine> Owner;
    int Key = LUA_NOREF;
    int Type = LUA_TNIL;
};

}  // namespace Platform::Lua
