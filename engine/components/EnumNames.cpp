/*
 * Turns enumeration values into text through name tables indexed by the value's number. Each
 * `NameOf` overload casts its value to `int` and hands `NameAt` a list whose order has to match
 * the enumerators' numbers. The header only forward-declares the enumerations, so the compiler
 * cannot compare a table with its enumeration here: an enumerator inserted in the middle, without
 * its name, shifts the later names and raises no error. No state is shared, and each call returns
 * its own string.
 */
#include "engine/components/EnumNames.h"

namespace QELM::Engine {

// Indexes the list when the value falls within it and otherwise writes the number in decimal, so
// an unexpected value stays visible instead of failing. With three names, 2 gives the third name,
// 3 gives "3" and -1 gives "-1".
std::string NameAt(int value, std::initializer_list<std::string_view> names) {
    // The lower bound matters because a negative number would index before the list. `std::ssize`
    // is signed, so -1 is not converted to a huge unsigned value in the comparison.
    const bool isNamed = value >= 0 && value < std::ssize(names);
    // `std::initializer_list` has no subscript operator, hence the pointer from `begin()`.
    // Building a string from the view also gives both branches the same type.
    return isNamed ? std::string(names.begin()[value]) : std::to_string(value);
}

// The position carries the meaning: 6 gives "Cooldown" here, while the table for `WeaponStage` has
// that name at 4.
std::string NameOf(AbilityStage value) {
    return NameAt(static_cast<int>(value),
                  {"None", "Ready", "Casting", "NoCharge", "PrepTime", "FinishTime", "Cooldown",
                   "OnCastBegan", "OnCastFinished", "OnStart", "OnCanceled", "OnFinished"});
}

// The entries run from 0 to 30, so 31 comes back as "31". The name of a new event type goes at the
// position of its number.
std::string NameOf(ActorEventType value) {
    return NameAt(static_cast<int>(value), {"Invalid",
                                            "UnitSpawn",
                                            "UnitMorph",
                                            "UnitStand",
                                            "UnitWalk",
                                            "UnitWeaponStart",
                                            "UnitWeaponStop",
                                            "UnitWeaponDamagePoint",
                                            "UnitAbilityStart",
                                            "UnitAbilityStop",
                                            "UnitDeath",
                                            "UnitRemove",
                                            "UnitAbilityTargetingOn",
                                            "UnitAbilityTargetingOff",
                                            "UnitChildrenSelectionOn",
                                            "UnitChildrenSelectionOff",
                                            "UnitMoveCommandReceived",
                                            "UnitAttackCommandReceived",
                                            "SelectionOn",
                                            "SelectionOff",
                                            "BehaviorOn",
                                            "BehaviorOff",
                                            "PersistentEffectOn",
                                            "PersistentEffectOff",
                                            "ActionCreate",
                                            "ActorCreate",
                                            "ActorDestroy",
                                            "ActorOrphan",
                                            "AnimationFinish",
                                            "OnTimer",
                                            "OnCustomEvent"});
}

std::string NameOf(ActorResourceType value) {
    return NameAt(static_cast<int>(value),
                  {"None", "GpuAnimation", "BeamAnimation", "ParticleAnimation", "Sound"});
}

std::string NameOf(ActorType value) {
    return NameAt(static_cast<int>(value),
                  {"Invalid", "UnitActor", "ModelActor", "ActionActor", "SiteOperation"});
}

// "Success" and "InvalidTarget" also occur in the table for `InitiateAttackResult`, so the text
// alone does not tell which enumeration a result came from.
std::string NameOf(ApplyEffectResult value) {
    return NameAt(static_cast<int>(value),
                  {"Success", "EffectFailure", "InvalidUnit", "InvalidLocation", "InvalidCaster",
                   "InvalidSource", "InvalidTarget", "InvalidParameter"});
}

// There is no neutral entry at the front: a zero-initialized state reads as "RandomAttack".
std::string NameOf(BehaviorState value) {
    return NameAt(static_cast<int>(value),
                  {"RandomAttack", "WaypointMove", "Turning", "MoveToLocation", "TryMoveToLocation",
                   "MoveToTarget", "AttackTarget", "MoveAttack", "ResetPosition"});
}

std::string NameOf(BehaviorType value) {
    return NameAt(
        static_cast<int>(value),
        {"DoNothing", "GenericControllableUnit", "TdHero", "TdHeroPet", "TdTower", "TdTowerTroop",
         "TdCreep", "TdCreepAggressive", "TdCreepNoEngage", "TdJungleCreep", "TdShip"});
}

std::string NameOf(EngageStatus value) {
    return NameAt(static_cast<int>(value), {"None", "Engaged", "DisEngaged"});
}

std::string NameOf(EntityState value) {
    return NameAt(static_cast<int>(value), {"Uninitialized", "Normal", "Removing"});
}

std::string NameOf(InitiateAttackResult value) {
    return NameAt(static_cast<int>(value),
                  {"Success", "NotReady", "OutOfRange", "OutOfMinimalRange", "Disabled",
                   "FilterFailed", "ValidatorFailed", "InvalidTarget", "UnitIsBusy",
                   "UnitWeaponSuppressed", "InternalError"});
}

std::string NameOf(MoveType value) {
    return NameAt(static_cast<int>(value), {"Idle", "MoveToPosition", "Waypoints", "Pathfinding"});
}

std::string NameOf(SelectableState value) {
    return NameAt(static_cast<int>(value), {"Unselected", "Selected"});
}

// The fourth name is spelled like its enumerator, `AbsolulteHeight`. `SiteOperation::ToString`
// builds its text from these names.
std::string NameOf(SiteOperationType value) {
    return NameAt(static_cast<int>(value),
                  {"Identity", "Offset", "Rotate", "AbsolulteHeight", "Orbit", "Missile"});
}

std::string NameOf(SpawnStatus value) {
    return NameAt(static_cast<int>(value),
                  {"None", "NotStarted", "Delay", "CountDown", "Spawning", "Finished"});
}

std::string NameOf(UnitCommandType value) {
    return NameAt(static_cast<int>(value), {"None", "MoveToLocation", "AttackUnit", "MoveAttack"});
}

std::string NameOf(UnitType value) {
    return NameAt(static_cast<int>(value), {"Unit", "Missile", "Structure"});
}

std::string NameOf(WaypointsMoveState value) {
    return NameAt(static_cast<int>(value),
                  {"Paused", "StartMoving", "Moving", "OnFinished", "Finished"});
}

std::string NameOf(WeaponStage value) {
    return NameAt(static_cast<int>(value),
                  {"None", "Ready", "PreSwing", "BackSwing", "Cooldown", "OnStarted",
                   "OnDamagePoint", "OnCanceled", "OnFinished"});
}

}  // namespace QELM::Engine
