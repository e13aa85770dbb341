#pragma once

#include <vector>

#include "engine/simulation/SystemBases.h"
#include "engine/simulation/evaluators/ExpressionContext.h"
#include "engine/simulation/weapons/WeaponUpdateJob.h"

namespace QELM::Engine {

class ActionSystem;
class ActorEventSink;
class InputSystem;
struct WeaponInfo;

/// Runs the attacks that the AI starts: wind-up, damage point, follow-through and cooldown. The
/// effect of a damage point is applied later in the same frame. Distances are along the ground.
class WeaponSystem final : public JobComponentSystemWithInitializer {
public:
    WeaponSystem();

    void InitializeCrossReferences() override;

    /// Starts an attack, or says why not. With `rotate` the attacker faces its target at once.
    InitiateAttackResult TryWeaponAttack(Entity attacker, Entity target, int weaponIndex,
                                         bool rotate);

    /// Breaks off the swings of the enabled weapons, but for the kinds to be ignored.
    void CancelWeaponAttack(Entity attacker, bool ignoreIndependentWeapon,
                            bool ignoreWeaponsCanBeUsedWhileMoving);

    /// Throws for a slot that the attacker lacks.
    bool TargetIsOutOfWeaponRange(Entity attacker, Entity target, int weaponIndex) const;

    /// Uses up one of the unit's effect-tree ids, also for a weapon without validators.
    bool CheckValidators(const WeaponInfo& weaponInfo, Entity unit, Entity target) const;

    /// How many enabled weapons may attack the target, in range or not. The target must exist.
    int ValidWeaponCount(Entity unit, Entity target, bool dependentWeaponsOnly) const;

    int UnitWeaponCount(Entity unit) const;

    const WeaponInfo& WeaponOf(const WeaponBufferElement& slot) const;

    /// Whether the weapon's target filter lets the target through.
    bool FilterIncludes(const WeaponInfo& weapon, Entity attacker, Entity target) const;

    /// The farthest and the nearest that the two units' centres may be for an attack.
    FP Reach(const WeaponInfo& weapon, Entity attacker, Entity target) const;
    FP MinimalReach(const WeaponInfo& weapon, Entity attacker, Entity target) const;

private:
    void OnCreate() override;
    void OnUpdate() override;

    InitiateAttackResult CheckAttack(Entity attacker, Entity target, int weaponIndex) const;
    void BeginAttack(Entity attacker, Entity target, int weaponIndex, bool rotate);

    void ProcessActorEventQueue();
    void ProcessCastEffectQueue();
    /// False when the target has slipped out of the leash.
    bool CastEffect(const CastEffectCmd& command);
    bool RollCritical(const WeaponInfo& weapon, Entity attacker);

    std::vector<CastEffectCmd> m_castEffectQueue;
    std::vector<AttackAnimationCmd> m_weaponStartAnimationQueue;
    /// For critical hits alone, so that they leave the level's generator as it is.
    FRandom m_random;

    ActionSystem* m_actionSystem = nullptr;
    ActorEventSink* m_actorSystem = nullptr;
    SharedDataSystem* m_sharedDataSystem = nullptr;
    InputSystem* m_inputSystem = nullptr;
    ExpressionContextFactory m_contexts;
    EntityQuery m_weaponUpdateGroup;
};

}  // namespace QELM::Engine
