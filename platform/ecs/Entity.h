#pragma once

#include <fmt/format.h>

#include <compare>
#include <cstdint>
#include <functional>
#include <string>

namespace Platform::Ecs {

/// A handle to a row of an EntityManager. Indices are reused and versions are not, so a handle
/// may safely outlive its entity. All zeros is the null entity, which never exists.
struct Entity {
    int32_t Index = 0;
    int32_t Version = 0;

    static const Entity Null;

    constexpr bool IsNull() const { return Index == 0 && Version == 0; }

    /// "Entity(index:version)", or "Entity.Null".
    std::string ToString() const;

    friend constexpr auto operator<=>(const Entity&, const Entity&) = default;
};

inline constexpr Entity Entity::Null{};

}  // namespace Platform::Ecs

template <>
struct std::hash<Platform::Ecs::Entity> {
    size_t operator()(Platform::Ecs::Entity entity) const noexcept {
        return static_cast<uint32_t>(entity.Index);
    }
};

template <>
struct fmt::formatter<Platform::Ecs::Entity> : fmt::formatter<std::string> {
    auto format(Platform::Ecs::Entity entity, format_context& context) const {
        return formatter<std::string>::format(entity.ToString(), context);
    }
};
