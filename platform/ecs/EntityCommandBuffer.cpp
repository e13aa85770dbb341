/*
 * Records entity changes as closures and replays them in order.
 */
#include "platform/ecs/EntityCommandBuffer.h"

#include <utility>

namespace Platform::Ecs {

void EntityCommandBuffer::DestroyEntity(Entity entity) {
    m_commands.push_back([entity](EntityManager& manager) { manager.DestroyEntity(entity); });
}

void EntityCommandBuffer::Playback(EntityManager& manager) {
    // Emptied first, so commands recorded during playback wait for the next one.
    for (const auto& command : std::exchange(m_commands, {})) {
        command(manager);
    }
}

}  // namespace Platform::Ecs
