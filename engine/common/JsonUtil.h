#pragma once

#include <span>
#include <string_view>

#include "math/FixedPointValues.h"
#include "platform/core/FieldTable.h"
#include "platform/geometry/GeometryValues.h"

/// Fills objects that have a field table from JSON, with Jcast's forgiving readers.
namespace QELM::Engine::Common::JsonUtil {

/// Chooses the reader by the field's type. A type without one is logged and left as it is; a text
/// that names no member of an enumeration throws.
void MapField(const Platform::FieldInfo& field, void* instance,
              const Platform::Json& fieldJsonData);

/// Maps the members of a JSON object, in their order, to the fields of the same names. Members in
/// `excludeTags` are passed over, and so, with an error line, are those that name no field.
void MapObject(const Platform::TypeInfo& type, void* instance, const Platform::Json& jsonBlockData,
               std::span<const std::string_view> excludeTags = {});

template <typename T>
void MapObject(T& instance, const Platform::Json& jsonBlockData,
               std::span<const std::string_view> excludeTags = {}) {
    MapObject(Platform::TypeOf<T>(), &instance, jsonBlockData, excludeTags);
}

template <typename T>
void ParseFrom(T& instance, const Platform::Json& jsonBlockData,
               std::span<const std::string_view> excludeTags = {}) {
    MapObject(instance, jsonBlockData, excludeTags);
}

}  // namespace QELM::Engine::Common::JsonUtil
