/*
 * Turns a unit's one pending command into a new behaviour state, goal or target.
 * ProcessGenericInputCmd picks the handler by command type; an order on another unit is sorted
 * further into a move (the target is dead), an attack (a weapon fits) or a visit (the rest). Moves
 * and visits end in Relocate, which also shifts the unit's home, while the other two set state and
 * goal or target themselves.
 */
#include "engine/simulation/ai/UnitOrders.h"

#include "engine/simulation/ai/Armament.h"
#include "engine/simulation/ai/Combat.h"
#include "engine/simulation/ai/Formation.h"
#include "engine/simulation/ai/Steering.h"
#include "engine/simulation/hooks/ActorEventSink.h"

namespace QELM::Engine::Ai {
namespace {

/// A pet this near (squared) to its owner's goal stays where it is.
constexpr FP SquaredPetSlack = 0.1;

void LeaveFormation(AiUnit& unit) {
    ResetTroopFormationByHero(unit.World, unit.Self, unit.Behavior);
}

// The centre of the defence area moves with the goal, so whoever needs the old centre must read it
// before calling this.
void Relocate(AiUnit& unit, const FVector& goal, bool fromInput) {
    unit.Behavior.BehaviorState = BehaviorState::TryMoveToLocation;
    unit.Behavior.TargetPosition = goal;
    GoToPosition(unit, goal, Fight::Leave, Route::Pathfinding);
    SetDefenseAreaCenter(unit, goal);
    CancelWeaponsAttack(unit.World, unit.Self);
    if (fromInput) {
        unit.World.Actors.EnqueueUnitMoveCommandReceived(unit.Self, unit.Get<UnitComponent>());
    }
}

void CallPetsTo(const AiUnit& unit, const FVector& goal) {
    // Kept as an offset from where the unit stands now: at x 3 with a goal at x 10 it is 7. The
    // pets' own links get the goal itself.
    unit.Get<RallyPointComponent>().RallyPointLocalPosition = goal - unit.Position();
    ForEachTroop(unit.World, unit.Self, [&](Entity pet, ChildrenComponent& link) {
        // Height is ignored. The limit is squared, so a pet within about 0.32 of the goal gets no
        // new rally point.
        if (FVector2::DistanceSquared(unit.PositionOf(pet).xz(), goal.xz()) >= SquaredPetSlack) {
            link.RallyPoint = goal;
            link.RallyPointChanged = true;
        }
    });
}

void ObeyMove(AiUnit& unit, const FVector& goal, bool fromInput) {
    const BehaviorComponent& behavior = unit.Behavior;
    // Must come before Relocate, which makes the goal the centre; the distance would then be 0 and
    // the fight never broken off here. With a radius of 5, a goal 6 away (36 > 25) disengages and
    // one 3 away does not.
    if (FVector2::DistanceSquared(goal.xz(), behavior.DefenseAreaCenter.xz()) >
        behavior.ResetRadius * behavior.ResetRadius) {
        DisEngage(unit, OwnSwings::Cancel);
    }
    Relocate(unit, goal, fromInput);
    LeaveFormation(unit);
    CallPetsTo(unit, goal);
}

// Unlike ObeyMove, this keeps the fight, the home and the formation.
void ObeyMoveAttack(AiUnit& unit, const FVector& goal) {
    unit.Behavior.BehaviorState = BehaviorState::MoveAttack;
    unit.Behavior.TargetPosition = goal;
    GoToPosition(unit, goal, Fight::Keep, Route::Pathfinding);
    CallPetsTo(unit, goal);
}

void ObeyAttack(AiUnit& unit, Entity enemy, bool fromInput) {
    LeaveFormation(unit);
    DisEngage(unit, OwnSwings::Finish);
    // Written after DisEngage, so that the order has the last word on state and target.
    unit.Behavior.BehaviorState = BehaviorState::AttackTarget;
    unit.Behavior.TargetEntity = enemy;
    if (fromInput) {
        unit.World.Actors.EnqueueUnitAttackCommandReceived(unit.Self, unit.Get<UnitComponent>());
    }
}

/// Makes the unit the partner of the troop's barracks, if that has a formation with room for one.
bool TryJoinFormation(AiUnit& unit, const AiUnit& troop) {
    const Entity barracks = troop.Get<ChildrenComponent>().Parent;
    if (!UnitIsIdle(troop) || !unit.Exists(barracks) ||
        unit.Behavior.FormationPartner == barracks ||
        unit.Get<Buffer<ChildrenEntityBufferElement>>(barracks).size() < 2) {
        return false;
    }
    ForEachTroop(unit.World, barracks, [&](Entity, ChildrenComponent& link) {
        MakeRoomForHero(link, unit.RadiusOf(unit.Self), troop.Behavior.ResetRadius);
    });
    // Runs before the new links are set, so that it deals with the former partner and not with
    // this barracks. The link is then held on both sides.
    LeaveFormation(unit);
    unit.Behavior.FormationPartner = barracks;
    unit.Get<BehaviorComponent>(barracks).FormationPartner = unit.Self;
    return true;
}

/// Where the unit would touch the other, coming straight from where it stands: one step of FP
/// short, so that the two do not overlap.
FVector PointOfContact(const AiUnit& unit, Entity other) {
    const FVector way = unit.PositionOf(other) - unit.Position();
    // For units 10 apart with radii 1 and 2, the gap is 7 less the one raw step.
    const FP gap =
        way.magnitude() - unit.RadiusOf(unit.Self) - unit.RadiusOf(other) - FP::FromRaw(1);
    return unit.Position() + FVector::ClampMagnitude(way, gap);
}

/// For a unit that cannot be attacked, such as a friend.
void ObeyVisit(AiUnit& unit, Entity host, bool fromInput) {
    const AiUnit other{unit.World, host, unit.Get<BehaviorComponent>(host)};
    FVector goal = PointOfContact(unit, host);
    if (other.Behavior.BehaviorType != BehaviorType::TdTowerTroop) {
        LeaveFormation(unit);
    } else if (TryJoinFormation(unit, other)) {
        goal = other.Behavior.DefenseAreaCenter.x0z();
    }
    Relocate(unit, goal, fromInput);
}

bool TryObeyOrderOnUnit(AiUnit& unit, Entity target, bool fromInput) {
    // Existence is tested first, because the cases below read the target's components. Refusing
    // the present target keeps a repeated order from breaking off the attack already under way.
    if (!unit.Exists(target) || target == unit.Self || target == unit.Behavior.TargetEntity) {
        return false;
    }
    if (IsUnitDead(unit.World, target)) {
        ObeyMove(unit, unit.PositionOf(target), fromInput);
    } else if (HasValidWeaponToAttack(unit, target, WeaponSet::Dependent)) {
        ObeyAttack(unit, target, fromInput);
    } else {
        ObeyVisit(unit, target, fromInput);
    }
    return true;
}

}  // namespace

bool ProcessGenericInputCmd(AiUnit& unit) {
    auto& command = unit.Get<UnitCommandComponent>();
    switch (command.Type) {
        case UnitCommandType::None: return false;
        case UnitCommandType::MoveToLocation:
            ObeyMove(unit, command.TargetLocation, command.FromInput);
            break;
        case UnitCommandType::AttackUnit:
            if (!TryObeyOrderOnUnit(unit, command.TargetEntity, command.FromInput)) {
                return false;
            }
            break;
        case UnitCommandType::MoveAttack: ObeyMoveAttack(unit, command.TargetLocation); break;
        default:
            Log::Error("Unhandled user command <{}>.", static_cast<int>(command.Type));
            // Cleared although it was not carried out, so that the same command does not log the
            // error again at the next call.
            command = {};
            return false;
    }
    // The command is a reference into the component, and the handlers take its location by
    // reference too, so it may be cleared only once they are done.
    command = {};
    unit.Store();
    return true;
}

}  // namespace QELM::Engine::Ai
