#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ValueTraits.h"
#include "platform/lua/Errors.h"

namespace Platform::Lua {

class Machine;

/// A Lua value held by the host. It keeps the value alive until its last copy goes; a default one
/// is nil. It may outlive its state, and is nil from then on.
///
/// Indexing and calling are Lua's own, metatables included. What fails there is thrown here, as a
/// ScriptError or a HostError.
class Ref {
public:
    Ref() = default;

    bool IsNil() const;
    bool IsTable() const;
    bool IsFunction() const;
    explicit operator bool() const { return !IsNil(); }

    Ref operator[](const Value& key) const;
    void Set(const Value& key, const Value& value) const;

    /// A table's own keys and values, in Lua's order of traversal.
    std::vector<std::pair<Ref, Ref>> Pairs() const;

    /// Returns every result.
    std::vector<Ref> Call(std::span<const Value> arguments) const;

    /// Where a Lua function begins, as "chunk:line"; empty for any other value.
    std::string DefinedAt() const;

    /// Takes whatever a field table can pass, and returns the first result.
    template <typename... Parameters>
    Ref operator()(Parameters&&... arguments) const {
        const auto results = Call(Value::List{Pass(std::forward<Parameters>(arguments))...});
        return results.empty() ? Ref() : results.front();
    }

    /// The value in the host's form. A sequence is copied into a list, and any other plain table
    /// into a record in the order of its keys; a table with a metatable stays a boxed Ref.
    Value Copy() const;

    /// The same, except that every table stays a boxed Ref.
    Value Share() const;

    template <typename T>
    T As() const {
        return FromValue<T>(Copy());
    }

    /// Lets a Ref stand wherever a Value is handed to Lua.
    operator Value() const;

private:
    friend Machine;
    struct Slot;

    template <typename T>
    static Value Pass(T&& argument) {
        if constexpr (std::is_convertible_v<T, Value>) {
            return std::forward<T>(argument);
        } else {
            return ToValue(std::forward<T>(argument));
        }
    }

    /// Throws a ScriptError that says what was attempted on nil.
    std::shared_ptr<Machine> Owner(const char* attempt) const;

    std::shared_ptr<const Slot> m_slot;
};

}  // namespace Platform::Lua

/// A field of this type takes a table or a function as it is. For a method's parameter, see
/// `ClassBinding::KeepTables`.
template <>
struct Platform::ValueTraits<Platform::Lua::Ref> {
    static Value Write(const Lua::Ref& source) { return source; }
    static void Read(const Value& value, Lua::Ref& target, const Resolver&);
};
