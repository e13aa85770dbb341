/*
 * Writes the members of a JSON object into the fields of an object that a field table describes.
 * MapObject looks up the field for a member's name and hands it to MapField, which tries the
 * readers by the field's type and, when none fits, the type that the node suggests. Unknown names
 * and unsupported types are logged and passed over, while an exception leaves the object with the
 * fields set so far.
 */
#include "engine/common/JsonUtil.h"

#include <algorithm>

#include "engine/common/Jcast.h"
#include "engine/common/StrictStore.h"
#include "platform/core/Log.h"
#include "platform/core/Terminal.h"

namespace QELM::Engine::Common::JsonUtil {
namespace {

using Platform::FieldInfo;
using Platform::Json;
using Platform::JsonKind;

/// Stores through the first reader that gives the field's type; false when none does.
template <typename... Results>
bool StoreByType(const FieldInfo& field, void* instance, const Json& node,
                 Results (*... readers)(const Json&)) {
    // The fold stops at the first match, so only that one reader runs, and the comma turns the
    // void store into true. Reader and field agree on the type, so StrictStore's type check
    // passes.
    return ((field.Is<Results>() && (StrictStore(field, instance, readers(node)), true)) || ...);
}

/// Stores the type that the node's kind suggests; false when there is none or it does not fit.
bool StoreByKind(const FieldInfo& field, void* instance, const Json& node) {
    // MapField comes here only for types without a reader of their own. The types stored below all
    // have one, so just a field that takes any Platform::Value succeeds; a uint32_t field ends in
    // the catch.
    try {
        switch (Platform::KindOf(node)) {
            case JsonKind::String: StrictStore(field, instance, Jcast::String(node)); return true;
            case JsonKind::Int: StrictStore(field, instance, Jcast::Int32(node)); return true;
            case JsonKind::Long: StrictStore(field, instance, Jcast::Int64(node)); return true;
            case JsonKind::Float: StrictStore(field, instance, Jcast::FP(node)); return true;
            case JsonKind::Boolean: StrictStore(field, instance, Jcast::Bool(node)); return true;
            default: return false;
        }
    } catch (const Platform::InvalidCastError& error) {
        Platform::Terminal::Output(error.what());
        return false;
    }
}

}  // namespace

void MapField(const FieldInfo& field, void* instance, const Json& fieldJsonData) {
    if (field.IsEnum) {
        // StrictStore would refuse text for an enumeration, so this calls Set directly, which
        // turns the name into the member.
        field.Set(instance, Jcast::String(fieldJsonData));
        return;
    }
    const bool stored =
        StoreByType(field, instance, fieldJsonData, Jcast::FP, Jcast::Int32, Jcast::String,
                    Jcast::Bool, Jcast::FVector2, Jcast::FVector, Jcast::FVector4,
                    Jcast::FQuaternion, Jcast::Float, Jcast::Vector2, Jcast::Vector3,
                    Jcast::Vector4, Jcast::Byte, Jcast::Double, Jcast::Int64) ||
        StoreByKind(field, instance, fieldJsonData);
    if (!stored) {
        Platform::Log::Error("JsonUtil error: Assigning field type <{0}> is not supported.",
                             Platform::Types::FullNameOf(*field.Type));
    }
}

void MapObject(const Platform::TypeInfo& type, void* instance, const Json& jsonBlockData,
               std::span<const std::string_view> excludeTags) {
    if (!jsonBlockData.is_object()) {
        throw Platform::InvalidCastError(
            fmt::format("Cannot fill <{}>: expected a JSON object, found {}.", type.FullName,
                        ToString(Platform::KindOf(jsonBlockData))));
    }
    for (const auto& [key, node] : jsonBlockData.items()) {
        // Tested before the lookup, so an excluded tag need not name a field.
        if (std::ranges::find(excludeTags, key) != excludeTags.end()) {
            continue;
        }
        const FieldInfo* field = type.FindField(key);
        // Properties can be found by name too, but count as invalid names here.
        if (field == nullptr || field->IsProperty) {
            Platform::Log::Error("JsonUtil Error: Invalid field name <{}>.", key);
            continue;
        }
        MapField(*field, instance, node);
    }
}

}  // namespace QELM::Engine::Common::JsonUtil
