#pragma once

#include <functional>
#include <span>

#include "platform/ecs/System.h"

// What a chunk job keeps to reach its columns. The two digits count the components and the
// buffers. The store finds a column by its type alone, so the helpers have nothing to remember.

namespace QELM::Engine::Common {

template <typename T1>
class IJobChunkHelper01 {
public:
    /// Live views, good for as long as the walk that gave the chunk.
    struct DataGroup {
        std::span<const Platform::Ecs::Entity> Entites;
        std::span<Platform::Ecs::Buffer<T1>> Buffer1;
    };

    using JobDelegate = std::function<void(std::span<const Platform::Ecs::Entity>,
                                           std::span<Platform::Ecs::Buffer<T1>>)>;

    explicit IJobChunkHelper01(const Platform::Ecs::System&) {}

    static Platform::Ecs::ComponentTypes GetTypes() {
        return Platform::Ecs::TypesOf<Platform::Ecs::Buffer<T1>>();
    }

    DataGroup GetDataGroup(const Platform::Ecs::Chunk& chunk) const {
        return {chunk.Entities(), chunk.Buffers<T1>()};
    }
};

template <typename C1, typename C2, typename T1>
class IJobChunkHelper21 {
public:
    /// Live views, good for as long as the walk that gave the chunk.
    struct DataGroup {
        std::span<const Platform::Ecs::Entity> Entites;
        std::span<C1> Data1;
        std::span<C2> Data2;
        std::span<Platform::Ecs::Buffer<T1>> Buffer1;
    };

    using JobDelegate = typename IJobChunkHelper01<T1>::JobDelegate;

    explicit IJobChunkHelper21(const Platform::Ecs::System&) {}

    static Platform::Ecs::ComponentTypes GetTypes() {
        return Platform::Ecs::TypesOf<Platform::Ecs::Buffer<T1>, C1, C2>();
    }

    DataGroup GetDataGroup(const Platform::Ecs::Chunk& chunk) const {
        return {chunk.Entities(), chunk.Components<C1>(), chunk.Components<C2>(),
                chunk.Buffers<T1>()};
    }
};

}  // namespace QELM::Engine::Common
