/*
 * Refills the three pools of each unit that has them all, by the game time of the frame. Each pool
 * waits for its own delay, so one may refill while another still waits. In a pause the frame time
 * is 0, and neither delays nor pools move.
 */
#include "engine/simulation/core/RegenerationSystem.h"

#include "engine/components/VitalComponents.h"
#include "engine/simulation/core/InputSystem.h"

namespace QELM::Engine {

namespace {

/// Counts the pool's delay down. The frame in which it runs out still regenerates nothing.
template <typename Pool>
bool MayRegenerate(Pool& pool, FP deltaTime) {
    if (pool.RegenerationDelay <= 0) {
        return true;
    }
    // A delay of 0.05 in a frame of 0.0625 ends at -0.0125; the surplus is not made up for, and
    // refilling starts in the next frame.
    pool.RegenerationDelay -= deltaTime;
    return false;
}

}  // namespace

RegenerationSystem::RegenerationSystem()
    : JobComponentSystemWithInitializer({.After = {"BehaviorSystem"}, .Before = {"MoveSystem"}}) {}

void RegenerationSystem::InitializeCrossReferences() {
    Fetch(m_inputSystem);
}

void RegenerationSystem::OnUpdate() {
    const FP deltaTime = m_inputSystem->DeltaTime();
    ForEach([&](UnitHealthComponent& health, UnitManaComponent& mana, UnitShieldComponent& shield) {
        if (MayRegenerate(health, deltaTime)) {
            // Capped at the top only.
            health.CurHealth =
                FMath::Min(health.CurHealth + deltaTime * health.Regeneration, health.MaxHealth);
        }
        if (MayRegenerate(mana, deltaTime)) {
            mana.SetCurManaClamped(mana.CurManaClamped() + deltaTime * mana.Regeneration);
        }
        if (MayRegenerate(shield, deltaTime)) {
            shield.SetCurShieldClamped(shield.CurShieldClamped() + deltaTime * shield.Regeneration);
        }
    });
}

}  // namespace QELM::Engine
