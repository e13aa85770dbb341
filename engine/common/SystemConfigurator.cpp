/*
 * Sets fields of registered types, without an instance, from a configuration document.
 * ConfigAllSystems reads the namespace and walks the list, ConfigBlock finds the type and goes
 * through its fields, ConfigField picks a reader, mostly by the node's kind, and Store writes
 * without converting. A missing field costs a warning, but a value of the wrong type throws and
 * ends its block, and the walk goes on with the next one.
 */
#include "engine/common/SystemConfigurator.h"

#include "engine/common/Jcast.h"
#include "engine/common/StrictStore.h"
#include "platform/core/Log.h"
#include "platform/core/Terminal.h"

namespace QELM::Engine::Common {
namespace {

using Platform::FieldInfo;
using Platform::Json;
using Platform::JsonKind;
using Platform::LogLevel;

// A char array rather than a string_view, so that the conditional in ConfigAllSystems yields a
// std::string to which the dot can be appended.
constexpr char DefaultNamespace[] = "QELM.Engine.Common";

/// The log says what was skipped, and the console why.
void Report(LogLevel level, std::string_view text, const std::exception& cause) {
    Platform::Log::Write(level, text);
    Platform::Terminal::Output(cause.what());
}

const Json* MemberOrReport(const Json& node, std::string_view key, LogLevel level,
                           std::string_view complaint) {
    try {
        // The pointer leads into the node, which must outlive it. Only a missing key becomes null;
        // other errors pass to the caller.
        return &Platform::Member(node, key);
    } catch (const Platform::KeyNotFoundError& error) {
        Report(level, complaint, error);
        return nullptr;
    }
}

template <typename T>
void Store(const FieldInfo& field, const T& value) {
    // There is no object to write to, so a configurable field has to be a static one.
    StrictStore(field, nullptr, value);
}

template <typename Fixed, typename Floating>
void StoreFixedOrFloating(const FieldInfo& field, const Json& value,
                          Fixed (*readFixed)(const Json&), Floating (*readFloating)(const Json&)) {
    if (field.Is<Fixed>()) {
        Store(field, readFixed(value));
    } else {
        // Also taken when the field is of neither type; StrictStore then throws an
        // InvalidCastError.
        Store(field, readFloating(value));
    }
}

void StoreArray(const FieldInfo& field, const Json& value, std::string_view className) {
    // The length alone picks the pair of types. Three numbers for an FVector2 field therefore
    // throw, while five numbers only log an error and leave the field as it was.
    switch (value.size()) {
        case 2: StoreFixedOrFloating(field, value, Jcast::FVector2, Jcast::Vector2); break;
        case 3: StoreFixedOrFloating(field, value, Jcast::FVector, Jcast::Vector3); break;
        case 4: StoreFixedOrFloating(field, value, Jcast::FVector4, Jcast::Vector4); break;
        default:
            Platform::Log::Error(
                "Config File Error. Invalid array type with length <{0}> for field <{1}> in class "
                "<{2}>",
                value.size(), field.Name, className);
    }
}

void ConfigField(const FieldInfo& field, const Json& value, std::string_view className) {
    // Bytes come before the switch, since an Int node would be read as int32 there, which
    // StrictStore refuses for a byte field.
    if (field.Is<uint8_t>()) {
        Store(field, Jcast::Byte(value));
        return;
    }
    // StrictStore would accept any type for such a field, so it is turned away first.
    if (field.Is<Platform::Value>()) {
        Platform::Log::Warning("Config Error. Unsupported type of field <{}> in class <{}>",
                               field.Name, className);
        return;
    }
    switch (Platform::KindOf(value)) {
        case JsonKind::Array: StoreArray(field, value, className); break;
        case JsonKind::String: Store(field, Jcast::String(value)); break;
        // Nothing widens: an Int node fits an int32 field and throws for a float or int64 one.
        case JsonKind::Int: Store(field, Jcast::Int32(value)); break;
        case JsonKind::Long: Store(field, Jcast::Int64(value)); break;
        case JsonKind::Float: StoreFixedOrFloating(field, value, Jcast::FP, Jcast::Float); break;
        case JsonKind::Boolean: Store(field, Jcast::Bool(value)); break;
        // Nodes of these kinds leave the field unchanged, without a log line.
        case JsonKind::None:
        case JsonKind::Object: break;
    }
}

void ConfigBlock(const Json& block, const std::string& prefix) {
    // The prefix ends in a dot, so Foo becomes QELM.Engine.Common.Foo under the default. A missing
    // ClassName throws and ends the block.
    const std::string name = prefix + Jcast::String(Platform::Member(block, "ClassName"));
    const Platform::TypeInfo* type = Platform::Types::Find(name);
    if (type == nullptr) {
        Platform::Log::Error("Config Error. Class type of <{}> cannot be found.", name);
        return;
    }
    const Json& fields = Platform::Member(block, "Fields");
    if (!fields.is_object()) {
        throw Platform::InvalidCastError(fmt::format("The fields of <{}> are no object.", name));
    }
    // The type's fields lead, not the JSON: a field without a value keeps what it had, while a
    // JSON member that names no field goes unnoticed.
    for (const FieldInfo& field : type->Fields) {
        if (field.IsProperty) {
            continue;
        }
        const std::string complaint = fmt::format(
            "Config File Error. Missing information in data file for field <{}> in <{}>.",
            field.Name, name);
        if (const Json* value = MemberOrReport(fields, field.Name, LogLevel::Warning, complaint)) {
            ConfigField(field, *value, name);
        }
    }
}

}  // namespace

void SystemConfigurator::ConfigAllSystems(const Json& fileData) const {
    const Json* space =
        MemberOrReport(fileData, "Namespace", LogLevel::Error,
                       "Config File Error. Namespace cannot be found. Using native default.");
    const std::string prefix = (space ? Jcast::String(*space) : DefaultNamespace) + ".";

    const Json* list =
        MemberOrReport(fileData, "SystemList", LogLevel::Error,
                       "Config File Error. SystemList cannot be found Using native default.");
    if (list == nullptr) {
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        try {
            ConfigBlock(list->at(i), prefix);
        } catch (const std::exception& error) {
            // Fields stored before the error keep their new values: if the third of five throws,
            // the first two are set and the last two are not.
            Report(LogLevel::Error,
                   fmt::format("Config File Error. Corrupted block skipped. List index: {0}", i),
                   error);
        }
    }
}

}  // namespace QELM::Engine::Common
