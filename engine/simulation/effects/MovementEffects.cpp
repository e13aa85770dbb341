/*
 * Moves units directly, sets where their troops rally, breaks off fights and halts movement. Each
 * handler first looks up its unit and returns the lookup's own result if that fails, before it
 * changes anything. The teleport and the rally point need a location as well, and they check it in
 * the same way before writing.
 */
#include "engine/simulation/effects/EffectHandlers.h"

namespace QELM::Engine {
namespace {

/// The way that the "forward" of a teleport's offset points. Naming one place twice means the way
/// that its unit faces.
std::optional<FVector> OffsetDirection(const Proto::EffectTeleport& record,
                                       const EffectCall& call) {
    if (record.offset_start() != record.offset_end()) {
        // Empty when the two places nearly coincide or one has no position. The unit's facing is
        // not tried in that case.
        return call.Direction(record.offset_start(), record.offset_end());
    }
    if (const auto unit = call.Unit(record.offset_start())) {
        return call.Get<RotationComponent>(unit.Value).GetWorldOrientation();
    }
    return std::nullopt;
}

// Builds three axes from the direction and weighs them by the offset. Normalizing matters because
// the direction may be as long as the gap between the two places. For a direction of (10, 0, 0),
// forward 2 and right 1 give (2, 0, -1).
FVector OffsetAlong(const FVector& direction, const Proto::EffectOffset& offset) {
    const FVector forward = direction.normalized();
    const FVector right = FVector::Cross(FVector::up, forward);
    const FVector up = FVector::Cross(forward, right);
    return forward * FP(offset.forward()) + right * FP(offset.right()) + up * FP(offset.up());
}

void BreakOff(BehaviorComponent& ai) {
    ai.TargetEntity = Entity::Null;
    ai.EngageStatus = EngageStatus::DisEngaged;
}

}  // namespace

ApplyEffectResult ApplyEffectTeleport(const EffectTeleport& effect, const EffectCall& call) {
    const Proto::EffectTeleport& record = effect.Proto.teleport();
    const auto unit = call.Unit(record.which_unit());
    if (!unit) {
        return unit.Result;
    }
    auto destination = call.Position(record.to());
    if (!destination) {
        return destination.Result;
    }
    // A missing direction costs only the offset, and the unit still goes to the bare destination.
    if (const auto direction = OffsetDirection(record, call)) {
        destination.Value += OffsetAlong(*direction, record.offset());
    } else if (Build::OutputDebugLog()) {
        Log::Warning(
            "Teleport effect <{}> has an invalid offset. Offset of this effect will be ignored.",
            effect.Name);
    }
    call.Get<PositionComponent>(unit.Value).Value = destination.Value;
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectSetRallyPoint(const EffectSetRallyPoint& effect,
                                           const EffectCall& call) {
    const Proto::EffectSetRallyPoint& record = effect.Proto.set_rally_point();
    const auto unit = call.Unit(record.which_unit());
    if (!unit) {
        return unit.Result;
    }
    const auto point = call.Position(record.location());
    if (!point) {
        return point.Result;
    }
    const FVector position = call.Get<PositionComponent>(unit.Value).Value;
    // The unit keeps this offset relative to itself, while its troops get a world position at the
    // unit's height. A unit at (10, 2, 5) with a point at (14, 0, 8) stores (4, 0, 3), and its
    // troops get (14, 2, 8).
    const FVector offset = (point.Value - position).x0z();
    call.Get<RallyPointComponent>(unit.Value).RallyPointLocalPosition = offset;

    const auto troops = call.Context.TroopsOf(unit.Value);
    for (const Entity troop : *troops) {
        auto& link = call.Get<ChildrenComponent>(troop);
        link.RallyPoint = position + offset;
        link.RallyPointChanged = true;
        // Without an existing target entity, the link keeps the RallyPointUnit it already had.
        if (call.Context.Entities.Exists(call.Target.Entity)) {
            link.RallyPointUnit = call.Target.Entity;
        }
    }
    return ApplyEffectResult::Success;
}

ApplyEffectResult ApplyEffectDisengage(const EffectDisengage& effect, const EffectCall& call) {
    const auto unit = call.Unit(EffectProtoExtensions::LocationOrDefault(effect.Proto));
    if (unit) {
        auto& ai = call.Get<BehaviorComponent>(unit.Value);
        // The opponent must be released first, because breaking off the unit clears the only
        // reference to it. It is released whoever it is targeting itself.
        if (auto* opponent = call.Context.Entities.TryGet<BehaviorComponent>(ai.TargetEntity)) {
            BreakOff(*opponent);
        }
        BreakOff(ai);
    }
    return unit.Result;
}

ApplyEffectResult ApplyEffectStop(const EffectStop& effect, const EffectCall& call) {
    const auto unit = call.Unit(effect.Proto.stop().which_unit());
    if (unit) {
        call.Get<MovementComponent>(unit.Value).SetToIdle();
        auto& ai = call.Get<BehaviorComponent>(unit.Value);
        ai.BehaviorState = BehaviorState::RandomAttack;
        // The defence area is centred on the spot where the unit was stopped, with the height set
        // to zero.
        ai.DefenseAreaCenter = call.Get<PositionComponent>(unit.Value).Value.x0z();
    }
    return unit.Result;
}

}  // namespace QELM::Engine
