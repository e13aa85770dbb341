#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/System.h"
#include "platform/ecs/SystemGroup.h"

namespace Platform::Ecs {

/// Owns a set of entities and the systems that work on them. Main thread only.
class World {
public:
    explicit World(std::string name);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const std::string& Name() const { return m_name; }
    EntityManager& Entities() { return m_entities; }

    /// All systems, in the order of their creation.
    const std::vector<std::unique_ptr<System>>& Systems() const { return m_systems; }

    /// The systems that Update runs. Creating a system does not list it here.
    SystemGroup& SimulationGroup() { return m_simulationGroup; }

    /// Runs one frame.
    void Update() { m_simulationGroup.Update(); }

    /// Takes the system over and runs its creation hook.
    System& AddSystem(std::unique_ptr<System> system);

    template <typename T>
    T& GetOrCreateSystem() {
        T* existing = FindSystem<T>();
        return existing ? *existing : static_cast<T&>(AddSystem(std::make_unique<T>()));
    }

    /// The first system that is a `T`, which may be an interface; null when there is none.
    /// It searches, so keep the result.
    template <typename T>
    T* FindSystem() const {
        for (const auto& system : m_systems) {
            if (T* found = dynamic_cast<T*>(system.get())) {
                return found;
            }
        }
        return nullptr;
    }

    /// As FindSystem, but throws InvalidOperationError when there is none.
    template <typename T>
    T& GetExistingSystem() const {
        T* found = FindSystem<T>();
        if (found == nullptr) {
            ThrowMissingSystem(typeid(T));
        }
        return *found;
    }

private:
    [[noreturn]] void ThrowMissingSystem(const std::type_info& type) const;

    std::string m_name;
    EntityManager m_entities;
    std::vector<std::unique_ptr<System>> m_systems;
    SystemGroup m_simulationGroup;
};

}  // namespace Platform::Ecs
