#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldTable.h"
#include "platform/ecs/Entity.h"

/// The script API: its values, and its methods by family.
namespace QELM::Engine::Script {

/// Opaque to the script. It may hold the null entity, one that is gone, or a timer.
struct Unit {
    Platform::Ecs::Entity Entity;
};

struct Float2 {
    static void Describe(Platform::FieldTable<Float2>& table) {
        table.Field("x", &Float2::x).Field("y", &Float2::y);
    }

    float x = 0;
    float y = 0;
};

struct Float3 {
    static void Describe(Platform::FieldTable<Float3>& table) {
        table.Field("x", &Float3::x).Field("y", &Float3::y).Field("z", &Float3::z);
    }

    float x = 0;
    float y = 0;
    float z = 0;
};

/// A parameter that names something, and so cannot be nil.
using Name = const std::string&;

/// A parameter that may be nil or left out.
using Text = const std::optional<std::string>&;

/// Texts that the game keeps a bounded start of (see ScriptTexts), read where Lua holds them
/// rather than copied whole: a name, and a text that may be nil.
using HandedName = std::string_view;
using HandedText = const std::optional<std::string_view>&;
/// A list of texts, each where Lua holds it.
using HandedTexts = const std::vector<std::string_view>&;

}  // namespace QELM::Engine::Script

namespace Platform {

template <>
struct ValueTraits<QELM::Engine::Script::Unit> : BoxedTraits<QELM::Engine::Script::Unit> {};
template <>
struct ValueTraits<QELM::Engine::Script::Float2> : BoxedTraits<QELM::Engine::Script::Float2> {};
template <>
struct ValueTraits<QELM::Engine::Script::Float3> : BoxedTraits<QELM::Engine::Script::Float3> {};

}  // namespace Platform
