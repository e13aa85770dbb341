#pragma once

#include "engine/common/Types.h"
#include "platform/ecs/World.h"

namespace QELM::Engine {

using Platform::Ecs::Chunk;
using Platform::Ecs::Schedule;
using Platform::Ecs::World;

class ActorEventSink;

// Labels that say whose business a system is. They are not update groups: all systems run in the
// world's one group.
struct SimulationGroup {};
struct LocalPlayerGroup {};
struct PresentationGroup {};

/// A system with a second step of construction, which runs when all systems exist.
class SystemWithInitializer {
public:
    virtual void Initialize() = 0;

protected:
    ~SystemWithInitializer() = default;
};

/// The base of most systems of a battle.
class ComponentSystemWithInitializer : public Platform::Ecs::System, public SystemWithInitializer {
public:
    using Label = SimulationGroup;

    void Initialize() final { InitializeCrossReferences(); }

protected:
    explicit ComponentSystemWithInitializer(Schedule schedule = {}) : System(std::move(schedule)) {}

    /// Where a system fetches its siblings. The level's data is not attached yet.
    virtual void InitializeCrossReferences() = 0;

    /// Points each field at the world's system of its type, and throws when there is none.
    template <typename... Systems>
    void Fetch(Systems*&... fields) const {
        (FetchOne(fields), ...);
    }

private:
    template <typename T>
    void FetchOne(T*& field) const {
        field = &GetWorld().GetExistingSystem<T>();
    }

    /// A world without actors gets a sink that drops the events.
    void FetchOne(ActorEventSink*& field) const;
};

/// The base of the systems whose work is a job over chunks of entities. A job runs to its end
/// inside the update, on the one thread, so that a battle repeats exactly.
class JobComponentSystemWithInitializer : public ComponentSystemWithInitializer {
protected:
    using ComponentSystemWithInitializer::ComponentSystemWithInitializer;
};

}  // namespace QELM::Engine
