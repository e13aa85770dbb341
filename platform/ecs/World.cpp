/*
 * Takes systems through creation and teardown: AddSystem sets a system's links before its OnCreate
 * can use them, and the destructor goes through the systems in reverse.
 */
#include "platform/ecs/World.h"

#include <ranges>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"

namespace Platform::Ecs {

World::World(std::string name) : m_name(std::move(name)) {}

World::~World() {
    // The hooks have run for every system before the first is freed, so an OnDestroy can still
    // reach the others.
    for (const auto& system : m_systems | std::views::reverse) {
        Log::Guard([&] { system->SetRunning(false); });
        Log::Guard([&] { system->OnDestroy(); });
    }
    while (!m_systems.empty()) {
        m_systems.pop_back();
    }
}

System& World::AddSystem(std::unique_ptr<System> system) {
    System& added = *system;
    added.m_world = this;
    added.m_entities = &m_entities;
    added.m_fullName = ReadableName(typeid(added));
    // The system is not listed yet: if this throws, it is freed and the world stays without it.
    added.OnCreate();
    m_systems.push_back(std::move(system));
    return added;
}

void World::ThrowMissingSystem(const std::type_info& type) const {
    throw InvalidOperationError(fmt::format("World \"{}\" has no {}.", m_name, ReadableName(type)));
}

}  // namespace Platform::Ecs
