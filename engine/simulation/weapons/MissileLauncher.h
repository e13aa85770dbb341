#pragma once

#include "engine/components/EffectContext.h"

namespace Platform::Ecs {
class World;
}

namespace QELM::Engine {

class ActionSystem;
class ActorEventSink;
class MoverSystem;
class SharedDataSystem;
struct EffectLaunchMissile;

/// Carries out launch-missile effects; MoverSystem takes over from there.
class MissileLauncher {
public:
    /// All of the world's systems must exist.
    explicit MissileLauncher(Platform::Ecs::World& world);

    /// Sends a new missile flying, or the unit at the launch location when the effect names none.
    /// The missile's and the start's effects are applied at once.
    ApplyEffectResult ApplyEffectLaunchMissile(const EffectLaunchMissile& effect,
                                               const EffectCaster& caster,
                                               const EffectSource& source, const Target& target);

private:
    class Launch;

    EntityManager& m_entities;
    ActionSystem& m_actionSystem;
    MoverSystem& m_moverSystem;
    ActorEventSink& m_actorSystem;
    SharedDataSystem& m_sharedDataSystem;
};

}  // namespace QELM::Engine
