/*
 * Carries out the effects that put units into the world, change their type or take them out again.
 * The handlers first settle which unit, owner or place they work with, and return early when that
 * fails, so the world is changed after the last of these checks. Both spawn handlers create units
 * through SpawnAtOnce, and both morph handlers go through MorphUnit. A spawn loop stops at the
 * first unit that cannot be made and reports EffectFailure, while the units made before it stay.
 */
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/effects/EffectHandlers.h"

namespace QELM::Engine {
namespace {

/// The team and the player of what a spawn effect makes.
Resolved<UnitComponent> SpawnOwner(const EffectSpawn& effect, const EffectCall& call) {
    const Proto::EffectSpawn& record = effect.Proto.spawn();
    // An id in the record wins over any unit and serves as team and player alike: 2 gives team 2
    // and player 2. Zero counts as unset.
    if (record.owner_play_id() != 0) {
        return {{.TeamId = record.owner_play_id(), .PlayerId = record.owner_play_id()}};
    }
    const auto choice = EffectProtoExtensions::OwnerOrDefault(record);
    const auto unit = call.Unit(choice);
    if (unit) {
        // This takes the unit's whole UnitComponent, type info included; SpawnAtOnce overwrites
        // that info with the new type.
        return {call.Get<UnitComponent>(unit.Value)};
    }
    // Without a unit to copy from, the player and team may still be known from the caster, source
    // or target of the call.
    UnitComponent owner;
    if (GetPlayerAndTeamId(choice, call.Caster, call.Source, call.Target, owner.PlayerId,
                           owner.TeamId)) {
        return {owner};
    }
    if (Build::OutputDebugLog()) {
        Log::Error(Platform::LogSubject::Defined(effect.Name),
                   "Spawn effect <{}> failed. Cannot get player ID and team ID to spawn unit.",
                   effect.Name);
    }
    return {.Result = unit.Result};
}

// An empty result does not stop the spawn, because ApplyEffectSpawn then uses the rotation of the
// unit at the spawn place, or no rotation at all.
std::optional<FQuaternion> SpawnFacing(const EffectSpawn& effect, const EffectCall& call) {
    const Proto::EffectSpawn& record = effect.Proto.spawn();
    auto facing = call.Facing(record.offset_start(), record.offset_end());
    if (!facing) {
        facing = call.RotationOf(call.Unit(record.offset_start()).Value);
    }
    if (!facing && Build::OutputDebugLog()) {
        Log::Warning("Cannot determine facing for launch missile effect {}.", effect.Name);
    }
    return facing;
}

// The owner is passed by value, so a loop can hand in the same one again after Info is changed
// here. Info has to be set before SpawnUnit reads the owner. A null entity skips the
// initialisation and is returned, and both callers test for it.
Entity SpawnAtOnce(ActionContext& context, UnitComponent owner, int typeId, const FVector& position,
                   const FQuaternion& rotation) {
    owner.Info = context.Data().UnitTypeData.GetUnitInfo(typeId)->TypeInfo();
    const Entity unit = context.Actions.SpawnUnit(owner, {position}, RotationComponent(rotation));
    if (!unit.IsNull()) {
        context.Initializer.InitializeUnit(unit, false);
    }
    return unit;
}

// A template because the two morph effects are separate types that share these field names.
template <typename Morph>
void MorphUnit(const Morph& effect, const EffectCall& call, Entity unit) {
    call.Context.LifeCycle.ApplyMorph(unit, effect.TargetEntityRef.Id,
                                      effect.PreserveHealthPercentage,
                                      effect.PreserveManaPercentage);
}

// A VALUE refund is paid as it stands; otherwise Refund is a fraction of the cost. With Refund
// 0.5, a gold cost of 100 and an additional cost of 40, it gives 70, or 50 when UnitCostOnly is
// set.
FP RefundOf(const EffectSell& effect, const UnitValueComponent& value) {
    if (effect.ValueType == Proto::VALUE) {
        return effect.Refund;
    }
    return effect.Refund *
           (effect.UnitCostOnly ? value.UnitGoldCost : value.UnitGoldCost + value.AdditionalCost);
}

}  // namespace

ApplyEffectResult ApplyEffectSpawn(const EffectSpawn& effect, const EffectCall& call) {
    const Proto::EffectSpawn& record = effect.Proto.spawn();
    const auto owner = SpawnOwner(effect, call);
    if (!owner) {
        return owner.Result;
    }
    const auto place = EffectProtoExtensions::LocationOrDefault(record);
    const auto origin = call.Position(place);
    if (!origin) {
        return origin.Result;
    }
    // An id of 0 means that no unit type is given. It is tested before the loop, so that nothing
    // is spawned.
    if (effect.Unit.Id == 0) {
        return ApplyEffectResult::InvalidParameter;
    }

    // The offset is measured in the frame of the unit at the spawn place, so it turns with that
    // unit. Without a rotation the frame is the identity: origin (5, 0, 5) and offset (0, 0, 2)
    // give (5, 0, 7).
    const FQuaternion frame =
        call.RotationOf(call.Unit(place).Value).value_or(FQuaternion::identity);
    const FVector position =
        origin.Value + frame * EffectProtoExtensions::ToFVector(record.offset());
    const FQuaternion facing = SpawnFacing(effect, call).value_or(frame);
    // The units all appear at the same position with the same facing. A Count of 0 spawns none and
    // still succeeds.
    for (int i = 0; i < effect.Count; ++i) {
        const Entity unit =
            SpawnAtOnce(call.Context, owner.Value, effect.Unit.Id, position, facing);
        if (unit.IsNull()) {
            return ApplyEffectResult::EffectFailure;
        }
        // The follow-up effect is aimed at the new unit and runs before the next one is spawned.
        // Its own result does not affect this one.
        if (effect.Effect.Id != 0) {
            call.AimedAt(EntityTarget(unit)).Apply(effect.Effect.Id);
        }
    }
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectSpawnTroop(const EffectSpawnTroop& effect, const EffectCall& call) {
    const auto source = call.Unit(Proto::EffectTarget::SOURCE_UNIT);
    if (!source) {
        return source.Result;
    }
    if (effect.Unit.Id == 0) {
        return ApplyEffectResult::InvalidParameter;
    }
    const Entity parent = source.Value;
    // Counted once before the loop, so the troops added below do not shift its starting point.
    const int present =
        static_cast<int>(call.Get<Buffer<ChildrenEntityBufferElement>>(parent).size());
    // Either offset is added in world axes; unlike in ApplyEffectSpawn, the parent's rotation
    // plays no part.
    const FVector offset = effect.Proto.spawn_troop().spawn_at_rally_point()
                               ? call.Get<RallyPointComponent>(parent).RallyPointLocalPosition
                               : effect.PositionOffset;
    const FVector position = call.Get<PositionComponent>(parent).Value + offset;
    const UnitComponent owner = call.Get<UnitComponent>(parent);
    constexpr FQuaternion HalfTurn(0, 1, 0, 0);

    // With SpawnUpTo, Count is the total to reach: Count 5 with 3 children present runs for i = 3
    // and 4 and adds two, and with 6 present it adds none. Without it, five more are added
    // whatever is there.
    for (int i = effect.SpawnUpTo ? present : 0; i < effect.Count; ++i) {
        const Entity troop = SpawnAtOnce(call.Context, owner, effect.Unit.Id, position, HalfTurn);
        if (troop.IsNull()) {
            return ApplyEffectResult::EffectFailure;
        }
        // The parent comes in here, after SpawnAtOnce has already run the general initialisation
        // of the unit.
        call.Context.Initializer.InitializeTroop(troop, parent);
    }
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectMorph(const EffectMorph& effect, const EffectCall& call) {
    const auto unit = call.Unit(Proto::EffectTarget::TARGET_UNIT);
    if (!unit) {
        return unit.Result;
    }
    if (effect.TargetEntityRef.Id == 0) {
        return ApplyEffectResult::InvalidParameter;
    }
    MorphUnit(effect, call, unit.Value);
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectMorphTroop(const EffectMorphTroop& effect, const EffectCall& call) {
    // This effect insists on a unit target, whereas ApplyEffectSell also accepts a location that
    // names a unit.
    if (call.Target.Type != TargetType::Unit) {
        return ApplyEffectResult::InvalidTarget;
    }
    const auto parent = call.Unit(Proto::EffectTarget::TARGET_UNIT);
    if (!parent) {
        return parent.Result;
    }
    if (effect.TargetEntityRef.Id == 0) {
        return ApplyEffectResult::InvalidParameter;
    }
    const auto troops = call.Context.TroopsOf(parent.Value);
    // The troops are morphed and the parent is left as it is. A parent without troops still counts
    // as success.
    for (const Entity troop : *troops) {
        MorphUnit(effect, call, troop);
    }
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectSell(const EffectSell& effect, const EffectCall& call) {
    // A location that still names a unit will do.
    const auto unit =
        call.AimedAt(EntityTarget(call.Target.Entity)).Unit(Proto::EffectTarget::TARGET_UNIT);
    if (unit) {
        // The refund is worked out before the sale, while the unit's value component can still be
        // read.
        const FP refund = RefundOf(effect, call.Get<UnitValueComponent>(unit.Value));
        call.Context.LifeCycle.ApplySale(unit.Value, refund);
    }
    return unit.Result;
}

ApplyEffectResult ApplyEffectRemove(const EffectRemove& effect, const EffectCall& call) {
    const auto unit = call.Unit(EffectProtoExtensions::LocationOrDefault(effect.Proto.remove()));
    if (unit) {
        call.Context.LifeCycle.ApplyRemove(unit.Value);
    }
    return unit.Result;
}

}  // namespace QELM::Engine
