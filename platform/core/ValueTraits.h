/*
 * Converts C++ types to and from Value, choosing a ValueTraits specialisation at compile time.
 * ToValue and FromValue are the entry points, and containers, optionals and handles call them
 * again for what they hold. Range, class and asset checks go to the functions in Detail, and a
 * Resolver is passed down through the reads to give references their meaning. Call joins both
 * directions: it reads the arguments of a C++ callable from values and writes its result back as
 * one.
 */
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/core/Errors.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Value.h"

namespace Platform {

// A declaration is enough here, since the concept below only needs a reference to the table.
template <typename T>
class FieldTable;

template <typename T>
const TypeInfo& TypeOf();

/// A class with a table of its own.
template <typename T>
concept Described = requires(FieldTable<T>& table) {
    T::Describe(table);
};

/// How a C++ type passes through a field table. Specialise it to admit another type, with
///
///     static Value Write(const T& source);
///     static void Read(const Value& value, T& target, const Resolver& resolver);
///
/// or by deriving from `BoxedTraits<T>`. `Read` throws when the value does not fit.
template <typename T>
struct ValueTraits;

template <typename T>
Value ToValue(T&& source) {
    using Plain = std::remove_cvref_t<T>;
    // An object travels as a reference to itself and not as a copy of its contents. The const_cast
    // is needed because Value holds objects as non-const.
    if constexpr (std::is_base_of_v<Object, Plain>) {
        return Value(static_cast<Object*>(const_cast<Plain*>(&source)));
    } else {
        return ValueTraits<Plain>::Write(std::forward<T>(source));
    }
}

template <typename T>
T FromValue(const Value& value, const Resolver& resolver = {}) {
    // Value-initialised first, so T needs a default constructor. For a described type, members
    // that the value leaves out keep these defaults.
    T target{};
    ValueTraits<T>::Read(value, target, resolver);
    return target;
}

/// For a type that travels as a boxed copy. With a `Parse`, files can spell it too.
template <typename T, T (*Parse)(const Value&) = nullptr>
struct BoxedTraits {
    static Value Write(const T& source) { return Value::Boxed(source); }
    static void Read(const Value& value, T& target, const Resolver&) {
        // Unbox compares exact types, so a box of a class derived from T does not count as a T.
        if (const T* boxed = value.Unbox<T>()) {
            target = *boxed;
        } else if (T(*parse)(const Value&) = Parse) {
            // Parse receives whatever is not a box of a T, Nil and boxes of other types included,
            // so it has to refuse what it cannot read.
            target = parse(value);
        } else {
            value.Reject(Types::FullNameOf(typeid(T)));
        }
    }
};

namespace Detail {

/// Rethrows the error being handled as a FormatError led by the place where it arose.
[[noreturn]] void RethrowAt(std::string_view place);
int64_t ReadInteger(const Value& value, int64_t least, int64_t most);
Object* ReadObject(const Value& value, const TypeInfo& wanted, const Resolver& resolver);
std::shared_ptr<void> ReadShared(const Value& value, const std::type_info& wanted,
                                 const Resolver& resolver);

template <typename T>
T ReadElement(const Value& value, const std::string& place, const Resolver& resolver) {
    try {
        return FromValue<T>(value, resolver);
    } catch (const Error&) {
        // Still inside the handler, as RethrowAt requires. It does not return, so this path needs
        // no result.
        RethrowAt(place);
    }
}

/// One argument of a call from outside, in the form that its parameter takes.
template <typename Parameter>
decltype(auto) Argument(std::span<const Value> arguments, size_t index, const Resolver& resolver) {
    using Plain = std::remove_cvref_t<Parameter>;
    // A missing argument and Nil are treated alike: calling a function of two ints with one
    // argument passes 0 as the second.
    const bool given = index < arguments.size() && !arguments[index].IsNil();
    // decltype(auto) lets this branch pass on the object itself by reference, while the other
    // returns a fresh value.
    if constexpr (std::is_base_of_v<Object, Plain>) {
        return *(given ? FromValue<Handle<Plain>>(arguments[index], resolver) : Handle<Plain>());
    } else {
        return given ? FromValue<Plain>(arguments[index], resolver) : Plain{};
    }
}

template <typename Result, typename... Parameters, typename Callable>
Value Call(const Callable& callable, std::span<const Value> arguments, const Resolver& resolver) {
    // Pairs each parameter with its position. Only as many arguments as there are parameters are
    // looked at, so extra ones are ignored.
    return [&]<size_t... Indices>(std::index_sequence<Indices...>) {
        if constexpr (std::is_void_v<Result>) {
            callable(Argument<Parameters>(arguments, Indices, resolver)...);
            return Value();
        } else {
            // The conversion belongs to the same full expression as the call, so a result that
            // refers to one of the temporary arguments is written to a value before they are
            // destroyed.
            return ToValue(callable(Argument<Parameters>(arguments, Indices, resolver)...));
        }
    }
    (std::index_sequence_for<Parameters...>{});
}

}  // namespace Detail

template <>
struct ValueTraits<Value> {
    static Value Write(const Value& source) { return source; }
    static void Read(const Value& value, Value& target, const Resolver&) { target = value; }
};

template <>
struct ValueTraits<Json> {
    static Value Write(const Json& source) { return Value::FromJson(source); }
    static void Read(const Value& value, Json& target, const Resolver&) { target = value.ToJson(); }
};

template <>
struct ValueTraits<bool> {
    static Value Write(bool source) { return source; }
    static void Read(const Value& value, bool& target, const Resolver&) { target = value.AsBool(); }
};

template <std::integral T>
struct ValueTraits<T> {
    static Value Write(T source) { return source; }
    static void Read(const Value& value, T& target, const Resolver&) {
        using Limits = std::numeric_limits<std::conditional_t<sizeof(T) == 8, int64_t, T>>;
        // A uint8_t accepts 0 to 255, so 300 throws. Eight-byte types use the int64_t range even
        // when unsigned, matching how Value stores them: the largest uint64_t is written as -1,
        // and the cast turns -1 back into it.
        target = static_cast<T>(Detail::ReadInteger(value, Limits::min(), Limits::max()));
    }
};

template <std::floating_point T>
struct ValueTraits<T> {
    static Value Write(T source) { return source; }
    static void Read(const Value& value, T& target, const Resolver&) {
        target = static_cast<T>(value.AsReal());
    }
};

template <>
struct ValueTraits<std::string> {
    static Value Write(const std::string& source) { return source; }
    static void Read(const Value& value, std::string& target, const Resolver&) {
        // Nil reads as an empty string here, while the string_view version below rejects it.
        target = value.IsNil() ? std::string() : value.AsText();
    }
};

/// For parameters and results only: the view lasts as long as the call.
template <>
struct ValueTraits<std::string_view> {
    static Value Write(std::string_view source) { return std::string(source); }
    static void Read(const Value& value, std::string_view& target, const Resolver&) {
        // Points into the value's own text, so the value must outlive the view and stay unchanged.
        target = value.AsText();
    }
};

/// Written as its number; read from its name or number.
template <typename T>
requires std::is_enum_v<T>
struct ValueTraits<T> {
    static Value Write(T source) { return static_cast<int64_t>(source); }
    static void Read(const Value& value, T& target, const Resolver&) {
        target = static_cast<T>(EnumNames::Of<T>().Parse(value));
    }
};

/// A record: members that the value does not mention keep what they hold.
template <Described T>
struct ValueTraits<T> {
    static Value Write(const T& source) { return TypeOf<T>().Write(const_cast<T*>(&source)); }
    static void Read(const Value& value, T& target, const Resolver& resolver) {
        TypeOf<T>().Read(value, &target, resolver);
    }
};

template <typename T>
requires std::is_base_of_v<Object, T>
struct ValueTraits<T*> {
    using Plain = std::remove_const_t<T>;
    static Value Write(T* source) {
        // A null pointer becomes Nil, which ReadObject turns back into null.
        return Value(static_cast<Object*>(const_cast<Plain*>(source)));
    }
    static void Read(const Value& value, T*& target, const Resolver& resolver) {
        // The downcast relies on ReadObject having checked the object against the type information
        // of Plain.
        target = static_cast<T*>(Detail::ReadObject(value, TypeOf<Plain>(), resolver));
    }
};

template <typename T>
struct ValueTraits<Handle<T>> {
    static Value Write(Handle<T> source) { return ToValue(source.Get()); }
    static void Read(const Value& value, Handle<T>& target, const Resolver& resolver) {
        target = FromValue<T*>(value, resolver);
    }
};

/// An asset, shared between copies: read from its address or, if it has a table, from a record.
template <typename T>
struct ValueTraits<std::shared_ptr<T>> {
    using Plain = std::remove_const_t<T>;
    static Value Write(const std::shared_ptr<T>& source) {
        // Shares ownership instead of copying the asset. Constness is cast away because a
        // shared_ptr<void> cannot hold a pointer to const; Read restores it through T.
        return Value(Value::Box{&typeid(Plain), std::const_pointer_cast<Plain>(source)});
    }
    static void Read(const Value& value, std::shared_ptr<T>& target, const Resolver& resolver) {
        if constexpr (Described<Plain> && std::is_default_constructible_v<Plain>) {
            if (value.Is(Value::Kind::Record)) {
                // Builds a new object instead of changing the current one, which others may share.
                // The target is replaced only once the whole record has been read.
                const auto made = std::make_shared<Plain>();
                TypeOf<Plain>().Read(value, made.get(), resolver);
                target = made;
                return;
            }
        }
        // A void pointer carries no type to check, so a resolver's LoadAsset must return an object
        // of exactly the type it was asked for.
        target = std::static_pointer_cast<T>(Detail::ReadShared(value, typeid(Plain), resolver));
    }
};

template <typename T>
struct ValueTraits<std::optional<T>> {
    static Value Write(const std::optional<T>& source) {
        // An optional that holds something written as Nil, such as a null object pointer, reads
        // back as empty.
        return source ? ToValue(*source) : Value();
    }
    static void Read(const Value& value, std::optional<T>& target, const Resolver& resolver) {
        target = value.IsNil() ? std::nullopt : std::optional(FromValue<T>(value, resolver));
    }
};

template <typename T>
struct ValueTraits<std::vector<T>> {
    static Value Write(const std::vector<T>& source) {
        Value::List list;
        for (const T& element : source) {
            list.push_back(ToValue(element));
        }
        return Value(std::move(list));
    }
    static void Read(const Value& value, std::vector<T>& target, const Resolver& resolver) {
        // Collected aside, so an element that throws leaves the target as it was.
        std::vector<T> elements;
        for (const Value& element : value.AsList()) {
            // The size before the push is the index of the element being read, so an error in the
            // third is reported at "[2]".
            const std::string place = '[' + std::to_string(elements.size()) + ']';
            elements.push_back(Detail::ReadElement<T>(element, place, resolver));
        }
        target = std::move(elements);
    }
};

template <typename T, typename Order>
struct ValueTraits<std::map<std::string, T, Order>> {
    using Map = std::map<std::string, T, Order>;
    static Value Write(const Map& source) {
        Value::Record record;
        for (const auto& [key, element] : source) {
            record.emplace_back(key, ToValue(element));
        }
        return Value(std::move(record));
    }
    static void Read(const Value& value, Map& target, const Resolver& resolver) {
        Map elements;
        for (const auto& [key, element] : value.AsRecord()) {
            // With a repeated key the first element stays, since emplace does not overwrite; a
            // later one is still read and can still throw.
            elements.emplace(key, Detail::ReadElement<T>(element, key, resolver));
        }
        target = std::move(elements);
    }
};

template <typename Result, typename... Parameters>
struct ValueTraits<std::function<Result(Parameters...)>> {
    using Callback = std::function<Result(Parameters...)>;
    static Value Write(const Callback& source) {
        if (!source) {
            return {};
        }
        // Captures a copy of the callback, so the value can outlive the original. Arguments are
        // read with the plain Resolver, so text passed for an asset parameter is rejected.
        return Value(Value::Function([source](std::span<const Value> arguments) {
            return Detail::Call<Result, Parameters...>(source, arguments, {});
        }));
    }
    static void Read(const Value& value, Callback& target, const Resolver&) {
        if (value.IsNil()) {
            target = nullptr;
            return;
        }
        // Holds its own copy of the function, independent of the value it came from.
        target = [function = value.AsFunction()](Parameters... arguments) -> Result {
            // The list is a temporary that ends with this statement, so the function must not keep
            // the span it receives.
            const Value result = function(Value::List{ToValue(arguments)...});
            if constexpr (!std::is_void_v<Result>) {
                // Unlike a missing argument, a Nil result gets no default: a callback that should
                // return an int throws when the function returns nothing.
                return FromValue<Result>(result);
            }
        };
    }
};

}  // namespace Platform
