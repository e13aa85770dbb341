/*
 * Turns a launch effect into a unit in flight. Each call builds a short-lived Launch, whose Run
 * resolves the impact target, the facing and the flying unit, in that order, and gives up with the
 * failed step's result. It then freezes the unit, shifts it to its start, writes its
 * MoverComponent and reports it to MoverSystem, which moves it from then on. The launch effects
 * and the actor event come last, when the mover is in place. Freezing here is paired with the
 * release that MoverSystem does on impact.
 */
#include "engine/simulation/weapons/MissileLauncher.h"

#include "engine/components/Components.h"
#include "engine/components/MovementComponents.h"
#include "engine/components/MoverComponent.h"
#include "engine/data/SharedData.h"
#include "engine/data/effects/EffectProtoExtensions.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/effects/EffectTargets.h"
#include "engine/simulation/hooks/ActorEventSink.h"
#include "engine/simulation/weapons/MoverSystem.h"
#include "schema/records/TextNames.h"

namespace QELM::Engine {

/// One application of a launch effect.
class MissileLauncher::Launch {
public:
    Launch(const MissileLauncher& launcher, const EffectLaunchMissile& effect,
           const EffectCaster& caster, const EffectSource& source, const Target& target)
        : m_launcher(launcher),
          m_entities(launcher.m_entities),
          m_effect(effect),
          m_record(effect.Proto.launch_missile()),
          m_caster(caster),
          m_source(source),
          m_target(target),
          m_from(EffectProtoExtensions::LaunchLocationOrDefault(m_record)),
          m_to(EffectProtoExtensions::ImpactLocationOrDefault(m_record)) {}

    ApplyEffectResult Run() const {
        // The target is resolved before anything is spawned, so a failure here leaves no missile
        // behind.
        const Resolved<Target> impact = FindImpactTarget();
        if (!impact) {
            return impact.Result;
        }
        const FQuaternion facing = FindFacing();
        const Resolved<Entity> missile = SpawnsMissile() ? SpawnMissile(facing) : FindThrownUnit();
        if (!missile) {
            return missile.Result;
        }
        // Freeze looks at the mover's type to tell whether the unit is flying already, so it has
        // to run before the new mover is set below.
        Freeze(missile.Value);

        // The impact point is fixed first: the unit that flies may be its own target.
        const FVector targetOffset = Rotated(m_record.impact_offset(), facing);
        // The offset is turned by the launch facing once. MoverSystem later adds this same vector
        // to a moving target's position, so it does not turn with the target.
        const FVector impactPoint = impact.Value.GetLocation(m_entities) + targetOffset;
        FVector& position = m_entities.Get<PositionComponent>(missile.Value).Value;
        // This moves the unit itself, since position refers to its component, and start takes the
        // shifted value. A unit at (2, 0, 3) with a rotated launch offset of (0, 1, 0) starts from
        // (2, 1, 3).
        const FVector start = position += Rotated(m_record.launch_offset(), facing);
        m_entities.Set(missile.Value,
                       NewMover(missile.Value, start, impact.Value, impactPoint, targetOffset));
        // MoverSystem walks only the units it was told of, so without this call the mover would be
        // set but the unit would hang in place.
        m_launcher.m_moverSystem.Launched(missile.Value);

        Apply(m_effect.MissileEffect, EntityTarget(missile.Value));
        // The start effect goes to the target that the launch effect was given, which need not be
        // the impact target found above.
        Apply(m_effect.StartEffect, m_target);
        const bool atUnit = impact.Value.Type == TargetType::Unit;
        Announce(missile.Value, start, atUnit ? impact.Value : LocationTarget(impactPoint));
        return ApplyEffectResult::Success;
    }

private:
    using Place = EffectProtoExtensions::Place;

    static FVector Rotated(const Proto::EffectOffset& offset, const FQuaternion& facing) {
        return facing * EffectProtoExtensions::ToFVector(offset);
    }

    // Decides between the two kinds of launch: a record that names a missile unit spawns one, and
    // an empty name throws the unit that is already at the launch location.
    bool SpawnsMissile() const { return !m_record.missile_unit().empty(); }

    Resolved<Entity> UnitAt(Place place) const {
        return GetEffectUnit(m_entities, place, m_caster, m_source, m_target);
    }

    Resolved<FVector> PositionAt(Place place) const {
        return GetEffectPosition(m_entities, place, m_caster, m_source, m_target);
    }

    Resolved<Target> FindImpactTarget() const {
        // A unit is preferred to a bare position, because a missile can follow a unit as it moves.
        if (const auto unit = UnitAt(m_to)) {
            return {EntityTarget(unit.Value)};
        }
        const auto position = PositionAt(m_to);
        // A failed lookup passes its result along with the unusable position, and Run stops on it.
        return {LocationTarget(position.Value), position.Result};
    }

    /// Along the ground from one place to the other, or else the way the first one's unit faces.
    std::optional<FQuaternion> FacingBetween(Place from, Place to) const {
        if (const auto way =
                GetEffectDirection(m_entities, from, to, m_caster, m_source, m_target)) {
            return FQuaternion::LookRotation(*way);
        }
        if (const auto unit = UnitAt(from)) {
            return m_entities.Get<RotationComponent>(unit.Value).Value();
        }
        return std::nullopt;
    }

    // Tries the record's own offset places first, then the line from launch to impact. With
    // neither, the offsets are applied unrotated, and the launch still goes ahead.
    FQuaternion FindFacing() const {
        if (const auto facing = FacingBetween(m_record.offset_start(), m_record.offset_end())) {
            return *facing;
        }
        if (const auto facing = FacingBetween(m_from, m_to)) {
            return *facing;
        }
        if (Build::OutputDebugLog()) {
            Log::Warning("Cannot determine facing for launch missile effect {}.", m_effect.Name);
        }
        return FQuaternion::identity;
    }

    void ReportMissingLaunchLocation(Platform::LogLevel level) const {
        if (Build::OutputDebugLog()) {
            Log::Write(level,
                       fmt::format("Cannot find LaunchLocation {} of effect {}.",
                                   Records::EnumName(m_record.launch_location()), m_effect.Name));
        }
    }

    Resolved<Entity> SpawnMissile(const FQuaternion& facing) const {
        const auto position = PositionAt(m_from);
        if (!position) {
            ReportMissingLaunchLocation(Platform::LogLevel::Info);
            return {.Result = position.Result};
        }
        // The record names a missile unit, but the effect holds no unit id for it, so there is
        // nothing to spawn.
        if (m_effect.MissileUnit.Id == 0) {
            return {.Result = ApplyEffectResult::InvalidParameter};
        }
        // The missile belongs to the caster's team and player, not to those of the unit at the
        // launch location.
        const UnitComponent owner{.TeamId = m_caster.TeamId,
                                  .PlayerId = m_caster.PlayerId,
                                  .Info = {UnitType::Missile, m_effect.MissileUnit.Id}};
        ActionSystem& actions = m_launcher.m_actionSystem;
        // The unit appears at the bare launch location; Run adds the launch offset afterwards, as
        // it does for a thrown unit.
        const Entity missile =
            actions.SpawnUnit(owner, {position.Value}, RotationComponent(facing));
        if (missile.IsNull()) {
            return {.Result = ApplyEffectResult::EffectFailure};
        }
        actions.InitializeUnit(missile, false);
        return {missile};
    }

    Resolved<Entity> FindThrownUnit() const {
        const auto unit = UnitAt(m_from);
        if (!unit) {
            ReportMissingLaunchLocation(Platform::LogLevel::Warning);
        }
        return unit;
    }

    /// A unit that is launched again in mid-air lands only once, so it is frozen only once.
    void Freeze(Entity unit) const {
        if (m_entities.Get<MoverComponent>(unit).Type == MoverType::None) {
            UnitState& state = m_entities.Get<UnitStatsComponent>(unit).UnitState;
            // These are counts, not flags, so a stun that is already active stays in force when
            // the flight gives back its own share: 1 becomes 2 here and 1 again on landing.
            ++state.SuppressMovement.StaticCount;
            ++state.SuppressTurning.StaticCount;
            ++state.SuppressWeapon.StaticCount;
        }
    }

    MoverComponent NewMover(Entity missile, const FVector& start, const Target& impact,
                            const FVector& impactPoint, const FVector& targetOffset) const {
        // An id of 0 stands for "no final effect"; MoverSystem skips the impact effect on it but
        // still unfreezes the unit.
        const int impactEffect = m_effect.FinalEffect ? m_effect.FinalEffect->EffectId : 0;
        // Kept in the mover so that on impact MoverSystem knows whether it may fall back to the
        // location when the target unit is gone.
        const bool unitOrLocation = EffectProtoExtensions::IsUnitOrLocation(m_to);
        SharedDataSystem& shared = m_launcher.m_sharedDataSystem;
        if (const MoverInfo* mover = shared.SharedData().MoverData[m_effect.Mover.Id]) {
            return MoverComponent::New(m_effect.Name, m_caster, start, impact, impactPoint,
                                       targetOffset, impactEffect, m_record.missile_death_type(),
                                       mover->Name, mover->Proto, shared.Random(), unitOrLocation);
        }
        // Without mover data the flight is a plain one at the unit's original move speed.
        const FP speed = m_entities.Get<MovementComponent>(missile).OriginalMoveSpeed;
        return MoverComponent::New(m_caster, impact, impactPoint, targetOffset, impactEffect,
                                   m_record.missile_death_type(), speed, unitOrLocation);
    }

    void Apply(const EffectBase* effect, const Target& target) const {
        if (effect != nullptr) {
            m_launcher.m_actionSystem.ApplyEffect(effect->EffectId, m_caster, m_source, target);
        }
    }

    void Announce(Entity missile, const FVector& start, const Target& impact) const {
        const auto shooter = UnitAt(m_from);
        // For a thrown unit, the unit at the launch location is the flier itself, so the event
        // gets the start point instead. A spawned missile names its shooter if there is one.
        const Target launch =
            SpawnsMissile() && shooter ? EntityTarget(shooter.Value) : LocationTarget(start);
        m_launcher.m_actorSystem.EnqueueLaunchMissileEvent(m_effect.EffectId, missile, launch,
                                                           impact);
    }

    const MissileLauncher& m_launcher;
    EntityManager& m_entities;
    const EffectLaunchMissile& m_effect;
    // Declared before m_from and m_to, which are initialized from it; members are initialized in
    // order of declaration.
    const Proto::EffectLaunchMissile& m_record;
    // Copies, since the originals may lie in a component that the launch overwrites.
    const EffectCaster m_caster;
    const EffectSource m_source;
    const Target m_target;
    const Place m_from;
    const Place m_to;
};

MissileLauncher::MissileLauncher(Platform::Ecs::World& world)
    : m_entities(world.Entities()),
      m_actionSystem(world.GetExistingSystem<ActionSystem>()),
      m_moverSystem(world.GetExistingSystem<MoverSystem>()),
      m_actorSystem(ActorEventSink::Of(world)),
      m_sharedDataSystem(world.GetExistingSystem<SharedDataSystem>()) {}

ApplyEffectResult MissileLauncher::ApplyEffectLaunchMissile(const EffectLaunchMissile& effect,
                                                            const EffectCaster& caster,
                                                            const EffectSource& source,
                                                            const Target& target) {
    // Launch holds references to the effect and to this launcher, so it lives only for this one
    // expression.
    return Launch(*this, effect, caster, source, target).Run();
}

}  // namespace QELM::Engine
