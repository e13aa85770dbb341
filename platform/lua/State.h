#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/FieldTable.h"
#include "platform/lua/ClassBinding.h"

namespace Platform::Lua {

/// One Lua interpreter, for the main thread. Errors come out of it as ScriptErrors and HostErrors,
/// and leave it fit for use.
///
/// Values go in as Lua's own: a whole real as an integer, a list or a record as a new table, a
/// callback as a function. Objects and boxes become userdata (see ClassBinding).
class State {
public:
    enum class Libraries {
        /// Lua's own, less what reaches the machine: see StandardLibraries.h.
        Standard,
        /// Text, tables and arithmetic only: see Sandbox.h.
        Sandbox,
    };

    /// Gives a module's source, or none. It may change `name` to what errors should call the chunk.
    using ModuleLoader = std::function<std::optional<std::string>(std::string& name)>;

    explicit State(Libraries libraries = Libraries::Standard);
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    Ref Globals() const { return m_globals; }

    /// Source text as a function; precompiled code is refused.
    Ref Compile(std::string_view source, std::string_view chunkName = "chunk");

    /// Returns the chunk's first result.
    Ref Run(std::string_view source, std::string_view chunkName = "chunk");

    /// The Lua calls under way, in the form of Lua's own stack traceback.
    std::string StackTrace();

    /// All the instructions that a confined state has counted so far, over all of its entries; it
    /// counts them ten thousand at a time.
    int64_t InstructionsCounted() const;

    /// For a native function: counts work that it does for the script as that many instructions,
    /// and raises the budget's error once they are spent. Outside a call into Lua it only counts.
    void Spend(int64_t instructions);

    /// "chunk:line" of the script that is running, for a native that names where it was called
    /// from; empty when none runs.
    std::string Where() const;

    Ref ToLua(const Value& value);
    Ref NewTable() { return ToLua(Value(Value::List())); }
    Ref NewFunction(Native native);

    /// A class's field table must have been made by the time that it is first named here, or that
    /// an instance first reaches Lua.
    ClassBinding& Class(const std::type_info& type);

    template <typename T>
    ClassBinding& Class() {
        if constexpr (requires { &T::Describe; }) {
            TypeOf<T>();
        }
        return Class(typeid(T));
    }

    /// What gives paths and addresses their meaning when Lua passes them to a field table.
    void SetResolver(std::unique_ptr<const Resolver> resolver);

    // For `require`, so not for a sandbox. Built-in modules come first, then the loaders in the
    // order in which they were added, then Lua's own search.
    void AddBuiltInModule(const std::string& name, Native open);
    void AddModuleLoader(ModuleLoader loader);

    /// Both are percentages, as Lua's manual defines them.
    void TuneCollector(int pause, int stepMultiplier);
    void CollectGarbage();

private:
    std::shared_ptr<Machine> m_machine;
    Ref m_globals;
    int m_loaderCount = 0;
};

}  // namespace Platform::Lua
