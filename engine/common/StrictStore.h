#pragma once

#include <fmt/format.h>

#include "math/FixedPointValues.h"
#include "platform/geometry/GeometryValues.h"

namespace QELM::Engine::Common {

/// Stores into a field of exactly this type, or into one that takes any value. Unlike a field
/// table by itself, it converts nothing: another type is an InvalidCastError.
template <typename T>
void StrictStore(const Platform::FieldInfo& field, void* instance, const T& value) {
    if (!field.Is<T>() && !field.Is<Platform::Value>()) {
        throw Platform::InvalidCastError(
            fmt::format("Cannot store a value of type <{}> in field <{}> of type <{}>.",
                        Platform::Types::FullNameOf(typeid(T)), field.Name,
                        Platform::Types::FullNameOf(*field.Type)));
    }
    field.Set(instance, Platform::ToValue(value));
}

}  // namespace QELM::Engine::Common
