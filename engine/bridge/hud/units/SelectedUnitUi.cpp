/*
 * Writes a text summary of the selection into the first label of the selected-unit panel. Show
 * chooses the text by the unit count, and for exactly one unit FormatUnit joins the sections that
 * the helpers build from the frame. The frame holds ids for behaviours, weapons, abilities and
 * waypoints, so their helpers look the names up through Catalogs. Each Show builds the text anew
 * while the panel is active.
 */
#include "engine/bridge/hud/units/SelectedUnitUi.h"

#include <cmath>

#include "engine/bridge/hud/UiManager.h"
#include "engine/components/EnumNames.h"
#include "engine/data/SharedData.h"
#include "engine/simulation/SharedDataSystem.h"
#include "platform/core/Text.h"

namespace QELM::Engine {

namespace {

// A flag that is set appears as its bare name, in this order.
constexpr std::pair<UnitStateFlags, const char*> PlainFlags[] = {
    {UnitStateFlags::Dead, "Dead"},
    {UnitStateFlags::Air, "Air"},
    {UnitStateFlags::Ground, "Ground"},
    {UnitStateFlags::Selectable, "Selectable"}};

// These are separate fields of UnitState, so pointers to members let one loop read them. Each is
// printed with its own text, and Immortal appears as "Invulnerable".
constexpr std::pair<UnitStateFlag UnitState::*, const char*> CountedFlags[] = {
    {&UnitState::Stealth, "Stealth"},          {&UnitState::Immortal, "Invulnerable"},
    {&UnitState::SuppressMovement, "no move"}, {&UnitState::SuppressTurning, "no turn"},
    {&UnitState::SuppressWeapon, "no weapon"}, {&UnitState::SuppressAbility, "no ability"}};

const char* EnabledText(bool enabled) {
    return enabled ? "Enabled" : "Disabled";
}

// Gives "Inf" from 9999 up in either direction. Otherwise 3.5 becomes " 03.50)" and -3.5 becomes
// "- 03.50)", closing bracket included.
std::string FormatTagDuration(float seconds) {
    constexpr float Endless = 9999;
    if (std::abs(seconds) >= Endless) {
        return "Inf";
    }
    // A minus sign goes before the whole pattern, space included, and only on what does not round
    // to zero.
    const std::string digits = Platform::Text::FromFloat(seconds, "00.00");
    return digits.starts_with('-') ? fmt::format("- {})", digits.substr(1))
                                   : fmt::format(" {})", digits);
}

std::string FormatIdentity(const UnitStatusFrame& frame) {
    const BehaviorComponent& state = frame.UnitState;
    return fmt::format(
        "Name: {}, Entity: {}, level:{}\nPlayer: {}, Team: {}\nState: {}, {}, {}, Target:{}\n",
        frame.Name, frame.UnitEntity, frame.Info->Proto.level(), frame.Unit.PlayerId,
        frame.Unit.TeamId, NameOf(state.BehaviorType), NameOf(state.BehaviorState),
        NameOf(state.EngageStatus), state.TargetEntity);
}

// Each pool ends its own line, so the flags that FormatUnit adds next start on a new one.
std::string FormatPools(const UnitStatusFrame& frame) {
    const auto pool = [](const char* name, auto current, auto maximum, FP delay) {
        return fmt::format("{}: {}/{} - Regen Delay {}\n", name, current, maximum, delay);
    };
    const auto& health = frame.UnitHealth;
    const auto& shield = frame.UnitShield;
    const auto& mana = frame.UnitMana;
    return pool("Health", health.CurHealth, health.MaxHealth, health.RegenerationDelay) +
           pool("Shield", shield.DisplayCurShield(), shield.DisplayMaxShield(),
                shield.RegenerationDelay) +
           pool("Mana", mana.DisplayCurMana(), mana.DisplayMaxMana(), mana.RegenerationDelay);
}

std::string FormatValue(const UnitValueComponent& value) {
    return fmt::format("\n - Cost: {}\n - Additional Cost: {}\n - Bounty: {}", value.UnitGoldCost,
                       value.AdditionalCost, value.Bounty);
}

}  // namespace

void SelectedUnitUi::Show(const UnitStatusFrame& frame) {
    const SceneObject* panel = Manager.Layout.SelectedUnitStatusUi;
    // Nothing is formatted for a panel that is missing or switched off, and its label keeps the
    // old text.
    if (!panel || !panel->ActiveInHierarchy()) {
        return;
    }
    auto& label = FirstPartOf<Ui::Label>(*panel);
    switch (frame.UnitCount) {
        case 0: label.SetText("No selection"); break;
        // The unit's details are read only here, so with none or several units selected they do
        // not matter.
        case 1: label.SetText(FormatUnit(frame)); break;
        default: label.SetText(fmt::format("Selected {} units.", frame.UnitCount));
    }
}

// Joins the sections in a fixed order. Headings are added even when a list is empty, so a unit
// without abilities still gets a bare "Ability:".
std::string SelectedUnitUi::FormatUnit(const UnitStatusFrame& frame) const {
    std::string text = FormatIdentity(frame) + FormatPools(frame);
    text += "Flags: " + FormatUnitStats(frame.UnitStats);
    text += "\nGlobal Tags: " + FormatUnitTags(frame.UnitTags);
    text += "\nBehavior: " + FormatBehaviors(frame.UnitBehaviors);
    text += "\nWeapon: " + FormatWeapons(frame.UnitWeaponData, frame.UnitWeapons);
    text += "\nAbility: " + FormatAbilities(frame.UnitAbilities);
    text += "\nMovement: " + FormatMovement(frame.UnitPosition, frame.UnitMovement);
    text += "\nWaypoint: " + FormatWaypoint(frame.UnitWaypoint);
    text += "\nValue:" + FormatValue(frame.UnitValue);
    return text + fmt::format("\nSelection: priority {}\n", frame.UnitStats.SelectionPriority);
}

std::string SelectedUnitUi::FormatUnitStats(const UnitStatsComponent& stats) {
    std::string text;
    for (const auto& [flag, name] : PlainFlags) {
        if (stats.UnitState[flag]) {
            text += fmt::format(" {}", name);
        }
    }
    for (const auto& [member, name] : CountedFlags) {
        // The condition binds the flag and tests it as a bool, so flags that are off leave no
        // trace.
        if (const UnitStateFlag& flag = stats.UnitState.*member) {
            text += fmt::format(" [{}: {}]", name, flag.ToString());
        }
    }
    return text;
}

std::string SelectedUnitUi::FormatUnitTags(std::span<const UnitStatusFrame::Tag> tags) {
    std::string text;
    for (const UnitStatusFrame::Tag& tag : tags) {
        // A tag lasting 3.5 seconds with a count of 2 gives "[name:  03.50)  2]", where the
        // duration brings its own leading space.
        text += fmt::format("[{}: {}  {}]", tag.Name, FormatTagDuration(tag.Duration), tag.Count);
    }
    return text;
}

std::string SelectedUnitUi::FormatBehaviors(
    std::span<const PassiveBehaviorBufferElement> behaviors) const {
    std::string text;
    for (const PassiveBehaviorBufferElement& behavior : behaviors) {
        // A disabled behaviour reports a stack of 0 whatever its StackCount holds, and a duration
        // of 0 or less reads "Forever".
        text += fmt::format(
            "\n ({}: {},  Stack: {}, Duration: {}, ElapsedTime: {})",
            Catalogs().BehaviorData.GetBehavior(behavior.BehaviorId)->Name,
            EnabledText(behavior.Enabled), behavior.Enabled ? behavior.StackCount : 0,
            behavior.Duration > 0 ? behavior.Duration.ToString() : "Forever", behavior.Progress);
        // Added only while a cooldown is still running.
        if (const FP cooldown = behavior.DamageResponseStatus.RemainingCooldown; cooldown > 0) {
            text += fmt::format(" DamageResponse: {}", cooldown);
        }
    }
    return text;
}

std::string SelectedUnitUi::FormatWeapons(const WeaponComponent& shared,
                                          std::span<const WeaponBufferElement> weapons) const {
    std::string text;
    if (!shared.AttackSpeedModifier.IsEmpty()) {
        // The modifier is applied to 1 and the 1 taken off again, so one that makes 1.25 of it
        // prints "1 (+0.25)".
        text = fmt::format("\n  Attack Speed: 1 (+{})",
                           shared.AttackSpeedModifier.Apply(FP::One) - FP::One);
    }
    for (const WeaponBufferElement& weapon : weapons) {
        const WeaponInfo& info = Catalogs().WeaponData.GetWeaponInfo(weapon.Id);
        const FP chance = info.CriticalChance;
        // The base chance comes from the catalogue and the modifier from the unit's shared
        // component. A base of 0.25 raised to 0.5 prints "0.25 +(0.25)".
        text += fmt::format("\n  ({}, {}, {}, {}, {})\n    CriticalChance: {} +({})", info.Name,
                            EnabledText(weapon.Enabled), NameOf(weapon.Stage), weapon.StageTimer,
                            weapon.CooldownTimer, chance,
                            shared.CriticalChanceModifier.Apply(chance) - chance);
    }
    return text;
}

std::string SelectedUnitUi::FormatAbilities(std::span<const AbilityBufferElement> abilities) const {
    std::string text;
    for (const AbilityBufferElement& ability : abilities) {
        // The fields after the stage are current and maximum charge, stage timer and cooldown.
        text += fmt::format(
            "\n  ({}, {}, {}, {}, {}/{},{}, {})", Catalogs().AbilityData.GetAbilityName(ability.Id),
            EnabledText(ability.Enabled), ability.Hide ? "Hide" : "Show", NameOf(ability.Stage),
            ability.CurrentCharge, ability.MaxCharge, ability.StageTimer, ability.Cooldown);
    }
    return text;
}

std::string SelectedUnitUi::FormatMovement(const PositionComponent& position,
                                           const MovementComponent& movement) {
    // The line named Direction shows two positions, the current one and the target, and not a
    // vector between them.
    return fmt::format(
        "\n  Type: {}{} Speed: {},\n BlockedByRVO: {}, Reached Destination: {}"
        "\n  Direction: {} -> {}",
        NameOf(movement.MoveType), movement.Blocked ? " Blocked" : "", movement.ModifiedMoveSpeed(),
        movement.BlockedByRVO.ToString(), movement.ReachDestination.ToString(), position.Value,
        movement.TargetPosition);
}

std::string SelectedUnitUi::FormatWaypoint(const WaypointsMoveComponent& waypoint) const {
    const WaypointsData& lanes = Catalogs().WaypointsData;
    // Checked first, so that the name below is looked up only for an id that has an entry.
    if (!lanes.Exists(waypoint.WaypointsId)) {
        return "\n  not on waypoint.";
    }
    return fmt::format("\n  {}, {}, {}, RD: {}", NameOf(waypoint.WaypointsMoveState),
                       lanes.GetWaypointsName(waypoint.WaypointsId), waypoint.WaypointsNodeIndex,
                       waypoint.RemainingDistance());
}

const SharedData& SelectedUnitUi::Catalogs() const {
    return Manager.GetSystem<SharedDataSystem>()->SharedData();
}

}  // namespace QELM::Engine
