#pragma once

#include <bitset>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

namespace Platform::Ecs {

/// A per-entity list. It is a component like any other, and is named as `Buffer<Element>` in
/// archetypes and queries.
template <typename Element>
using Buffer = std::vector<Element>;

inline constexpr size_t MaxComponentTypes = 256;
using ComponentMask = std::bitset<MaxComponentTypes>;

/// What the store must know to keep values of a type. Any type that can be default-constructed
/// and moved will do.
struct ComponentType {
    /// Dense, but given out in link order: nothing observable may depend on it.
    size_t Id;
    size_t Size;
    const std::type_info* Info;
    void (*Construct)(void* place);
    void (*MoveAssign)(void* to, void* from);
    void (*Destroy)(void* place);

    /// The type's name as the source spells it, for error texts.
    std::string Name() const;

    /// Throws InvalidOperationError after MaxComponentTypes calls.
    static size_t NextId();
};

/// The one description of `T`. Not to be used before `main` begins.
template <typename T>
inline const ComponentType TypeOf = {
    ComponentType::NextId(),
    sizeof(T),
    &typeid(T),
    [](void* place) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        std::construct_at(static_cast<T*>(place));
    },
    [](void* to, void* from) { *static_cast<T*>(to) = std::move(*static_cast<T*>(from)); },
    [](void* place) { std::destroy_at(static_cast<T*>(place)); },
};

using ComponentTypes = std::vector<const ComponentType*>;

template <typename... Ts>
const ComponentTypes& TypesOf() {
    static const ComponentTypes types{&TypeOf<Ts>...};
    return types;
}

ComponentMask MaskOf(std::span<const ComponentType* const> types);

/// The name of a C++ type as the source spells it.
std::string ReadableName(const std::type_info& type);

}  // namespace Platform::Ecs
