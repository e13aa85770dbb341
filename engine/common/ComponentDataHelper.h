#pragma once

#include <functional>
#include <span>

#include "platform/ecs/System.h"

namespace QELM::Engine::Common {

/// Names a system's columns once, both for building its query and for walking it by chunks.
template <typename... Columns>
struct ComponentDataHelper {
    /// Gets a chunk's entities and its live columns, one element an entity.
    using Callback =
        std::function<void(std::span<const Platform::Ecs::Entity>, std::span<Columns>...)>;

    static Platform::Ecs::ComponentTypes GetTypes() { return Platform::Ecs::TypesOf<Columns...>(); }

    /// Walks the chunks that match now. Entities that the callback creates are not visited, and
    /// those that it destroys go when the walk ends, also when it ends with an error.
    static void ForEachChunk(const Platform::Ecs::System&, const Platform::Ecs::EntityQuery& query,
                             const Callback& callback) {
        for (const Platform::Ecs::Chunk& chunk : query.Chunks()) {
            callback(chunk.Entities(), chunk.Components<Columns>()...);
        }
    }
};

// The two digits count the components (C) and the buffer element types (B).

template <typename C1>
using ComponentDataHelper10 = ComponentDataHelper<C1>;

template <typename C1, typename B1>
using ComponentDataHelper11 = ComponentDataHelper<C1, Platform::Ecs::Buffer<B1>>;

template <typename C1, typename C2, typename B1>
using ComponentDataHelper21 = ComponentDataHelper<C1, C2, Platform::Ecs::Buffer<B1>>;

template <typename C1, typename C2, typename C3>
using ComponentDataHelper30 = ComponentDataHelper<C1, C2, C3>;

template <typename C1, typename C2, typename C3, typename C4, typename C5, typename C6, typename B1>
using ComponentDataHelper61 =
    ComponentDataHelper<C1, C2, C3, C4, C5, C6, Platform::Ecs::Buffer<B1>>;

template <typename C1, typename C2, typename C3, typename C4, typename C5, typename C6, typename C7>
using ComponentDataHelper70 = ComponentDataHelper<C1, C2, C3, C4, C5, C6, C7>;

template <typename C1, typename C2, typename C3, typename C4, typename C5, typename C6, typename C7,
          typename B1>
using ComponentDataHelper71 =
    ComponentDataHelper<C1, C2, C3, C4, C5, C6, C7, Platform::Ecs::Buffer<B1>>;

}  // namespace QELM::Engine::Common
