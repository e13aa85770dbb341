#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/lua/Ref.h"

struct lua_State;

namespace Platform::Lua {

/// What Lua passed to a native function, counted from 0; beyond the last, all are nil. Valid
/// during the call.
class Arguments {
public:
    Arguments(lua_State* lua, int first, int count) : m_lua(lua), m_first(first), m_count(count) {}

    int Count() const { return m_count; }
    bool IsNil(int index) const;
    /// Whether it is a string, and not a number that would serve as one.
    bool IsString(int index) const;

    /// All but the first.
    Arguments Rest() const;

    /// Takes the second off the stack, so this object is not to be used again.
    Arguments WithoutSecond() const;

    /// As `Ref::Copy` gives it.
    Value operator[](int index) const;
    Ref RefAt(int index) const;

    /// The host value that the argument stands for, when it is a box of a T; else null.
    template <typename T>
    T* Unbox(int index) const {
        const Value* held = HostValueAt(index);
        return held ? held->Unbox<T>() : nullptr;
    }

    /// Throws a ScriptError for an argument of the wrong kind; only an optional, a Ref, a Value
    /// and what can be null take nil. An `int` is truncated and stops at the ends of its range, and
    /// a number serves as text.
    template <typename T>
    T As(int index) const {
        try {
            return Read(index, std::type_identity<T>());
        } catch (const Error& error) {
            Reject(index, error.what());
        }
    }

    /// Throws the ScriptError for a bad argument.
    [[noreturn]] void Reject(int index, std::string_view reason) const;

    /// Counts work that the native does for the script against its instruction budget, and raises
    /// the budget's error once that is spent.
    void Spend(int64_t instructions) const;

private:
    const Value* HostValueAt(int index) const;

    int Read(int index, std::type_identity<int>) const;
    std::string Read(int index, std::type_identity<std::string>) const;
    /// The text where Lua holds it, uncopied: for texts that the callee keeps only a part of.
    std::string_view Read(int index, std::type_identity<std::string_view>) const;
    /// The same for each text of a list: a list may hold one long text many times over, and a
    /// copy would take its length as many times. The list holds them for the rest of the call.
    std::vector<std::string_view> Read(int index,
                                       std::type_identity<std::vector<std::string_view>>) const;
    Ref Read(int index, std::type_identity<Ref>) const { return RefAt(index); }

    template <typename T>
    std::optional<T> Read(int index, std::type_identity<std::optional<T>>) const {
        return IsNil(index) ? std::nullopt : std::optional(Read(index, std::type_identity<T>()));
    }

    template <typename T>
    T Read(int index, std::type_identity<T>) const {
        return FromValue<T>((*this)[index]);
    }

    lua_State* m_lua;
    int m_first;
    int m_count;
};

/// A host function for Lua to call. What it throws becomes a Lua error.
using Native = std::function<Value(const Arguments&)>;

namespace Detail {

template <typename Result, typename... Parameters, size_t... Indices>
Value Invoke(const std::function<Result(Parameters...)>& function, const Arguments& arguments,
             std::index_sequence<Indices...>) {
    // Braces fix the order, so the first bad argument is the one reported.
    std::tuple<std::remove_cvref_t<Parameters>...> values{
        arguments.As<std::remove_cvref_t<Parameters>>(Indices)...};
    if constexpr (std::is_void_v<Result>) {
        std::apply(function, std::move(values));
        return {};
    } else {
        return ToValue(std::apply(function, std::move(values)));
    }
}

}  // namespace Detail

/// Makes a native of a typed function, whose parameters are read by `Arguments::As`.
template <typename Result, typename... Parameters>
Native Bind(std::function<Result(Parameters...)> function) {
    return [function = std::move(function)](const Arguments& arguments) {
        return Detail::Invoke(function, arguments, std::index_sequence_for<Parameters...>());
    };
}

template <typename Callable>
Native Bind(Callable callable) {
    return Bind(std::function(std::move(callable)));
}

}  // namespace Platform::Lua
