/*
 * Holds the untemplated checks behind the value traits: range, class and box type are tested here
 * before a template casts the result.
 */
#include "platform/core/ValueTraits.h"

#include <fmt/format.h>

namespace Platform::Detail {

// Call it only inside a catch block: a bare throw with no error in flight ends the program.
void RethrowAt(std::string_view place) {
    try {
        throw;
    } catch (const Error& error) {
        // Joins nested places into a path: "[1]: expected text" rethrown at "items" becomes
        // "items[1]: expected text", while a name within a name is set off by a colon.
        const bool isIndex = error.what()[0] == '[';
        throw FormatError(fmt::format("{}{}{}", place, isIndex ? "" : ": ", error.what()));
    }
}

int64_t ReadInteger(const Value& value, int64_t least, int64_t most) {
    const int64_t number = value.AsInteger();
    if (number < least || number > most) {
        throw ArgumentOutOfRangeError(
            fmt::format("{} is not between {} and {}", number, least, most));
    }
    return number;
}

Object* ReadObject(const Value& value, const TypeInfo& wanted, const Resolver& resolver) {
    Object* object = value.IsNil() ? nullptr : resolver.FindObject(value, wanted);
    if (object && !wanted.InstanceOf(object)) {
        throw InvalidCastError(
            fmt::format("expected a {}, found a {}", wanted.Name, object->GetType().Name));
    }
    return object;
}

std::shared_ptr<void> ReadShared(const Value& value, const std::type_info& wanted,
                                 const Resolver& resolver) {
    if (value.IsNil()) {
        return nullptr;
    }
    if (value.Is(Value::Kind::Text)) {
        return resolver.LoadAsset(value.AsText(), wanted);
    }
    // The box must hold exactly the wanted type, because the caller casts the untyped pointer
    // without another check.
    if (!value.Is(Value::Kind::Box) || *value.AsBox().Type != wanted) {
        value.Reject(Types::FullNameOf(wanted));
    }
    return value.AsBox().Data;
}

}  // namespace Platform::Detail
