#pragma once

#include <string_view>
#include <vector>

#include "platform/ecs/EntityCommandBuffer.h"

namespace Platform::Ecs {

class World;

/// When a system runs. Other systems are named by class, without the namespace, so that a system
/// can be ordered against one of a higher layer. A name that the group lacks is ignored.
struct Schedule {
    std::vector<std::string_view> After{};
    std::vector<std::string_view> Before{};

    /// Update also in frames in which none of the system's queries matches.
    bool AlwaysUpdate = false;
};

/// One step of a world's frame. A system that owns queries sleeps through the frames in which none
/// of them matches an entity; one that owns none runs every frame. Made and owned by a World.
class System {
public:
    virtual ~System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    /// The class's name without, and with, its namespace.
    std::string_view Name() const;
    const std::string& FullName() const { return m_fullName; }

    const Schedule& GetSchedule() const { return m_schedule; }
    World& GetWorld() const { return *m_world; }
    EntityManager& Entities() const { return *m_entities; }

    /// Played back when this system's update ends, also when it ends with an error.
    EntityCommandBuffer& PostUpdateCommands() { return m_postUpdateCommands; }

    bool ShouldRun() const;

    /// Runs the system for this frame, if it should. Errors reach the caller.
    void Update();

    /// Real time that the last update took; 0 when it was skipped.
    double LastUpdateSeconds() const { return m_lastUpdateSeconds; }

protected:
    explicit System(Schedule schedule = {}) : m_schedule(std::move(schedule)) {}

    /// The world can be reached from here on; only systems created earlier exist yet.
    virtual void OnCreate() {}

    /// Called, last system first, while all systems and entities still exist.
    virtual void OnDestroy() {}

    /// Called before the first update, and before each update that follows a sleep.
    virtual void OnStartRunning() {}
    virtual void OnStopRunning() {}
    virtual void OnUpdate() = 0;

    /// A query that the system owns, and that therefore keeps it awake.
    EntityQuery GetEntityQuery(const ComponentTypes& types);

    template <typename... Ts>
    EntityQuery GetEntityQuery() {
        return GetEntityQuery(TypesOf<Ts...>());
    }

    /// EntityQuery::ForEach over the entities that have what the lambda asks for. The system owns
    /// that query from the first call on.
    template <typename Callback>
    void ForEach(const Callback& callback) {
        GetEntityQuery(RowVisitorOf<Callback>::Types()).ForEach(callback);
    }

private:
    friend class World;

    void SetRunning(bool running);

    Schedule m_schedule;
    std::string m_fullName;
    World* m_world = nullptr;
    EntityManager* m_entities = nullptr;
    std::vector<EntityQuery> m_queries;
    EntityCommandBuffer m_postUpdateCommands;
    bool m_running = false;
    double m_lastUpdateSeconds = 0;
};

/// A point in the frame at which the changes that earlier systems recorded with it are made.
class EntityCommandBufferSystem : public System {
public:
    EntityCommandBuffer& CreateCommandBuffer() { return PostUpdateCommands(); }

protected:
    using System::System;

    void OnUpdate() override {}
};

}  // namespace Platform::Ecs
