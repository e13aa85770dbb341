#pragma once

#include <functional>
#include <vector>

#include "platform/ecs/EntityManager.h"

namespace Platform::Ecs {

/// Changes to entities that are recorded now and made later, in the order recorded. A command
/// whose entity is gone by then does nothing.
class EntityCommandBuffer {
public:
    /// An entity of the archetype, with the given components set and the rest at their defaults.
    template <typename... Ts>
    void CreateEntity(EntityArchetype archetype, Ts... components) {
        m_commands.push_back([=](EntityManager& manager) {
            [[maybe_unused]] const Entity entity = manager.CreateEntity(archetype);
            (manager.Set(entity, components), ...);
        });
    }

    void DestroyEntity(Entity entity);

    /// Sets the component, whether or not the entity has one yet.
    template <typename T>
    void AddComponent(Entity entity, T component = {}) {
        m_commands.push_back(
            [=](EntityManager& manager) { manager.AddComponent(entity, component); });
    }

    template <typename T>
    void RemoveComponent(Entity entity) {
        m_commands.push_back([=](EntityManager& manager) { manager.RemoveComponent<T>(entity); });
    }

    bool IsEmpty() const { return m_commands.empty(); }

    /// Makes the changes and leaves the buffer empty.
    void Playback(EntityManager& manager);

private:
    std::vector<std::function<void(EntityManager&)>> m_commands;
};

}  // namespace Platform::Ecs
