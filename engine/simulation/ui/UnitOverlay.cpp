/*
 * Draws debug circles and a path for one unit, each behind its own switch. The constructor copies
 * the unit's ground position, facing and radius, so an overlay kept while the unit moves would
 * still draw at the old place. Draw reads the other components afresh and hands them to the
 * private methods. Their circles all end in DrawCircle, which turns the FP radius into a float for
 * the canvas.
 */
#include "engine/simulation/ui/UnitOverlay.h"

#include "engine/data/units/BehaviorProtoExtensions.h"
#include "engine/data/units/WeaponData.h"
#include "engine/simulation/hooks/DebugCanvas.h"
#include "engine/simulation/hooks/DebugSwitches.h"

namespace QELM::Engine {

namespace {

constexpr int LineCount = 40;
constexpr Color Orange{1, 0.5f, 0};

// These types have their radii drawn around the defense area's center, not around the unit;
// DrawBehaviorRadii returns early for the others.
bool GuardsAnArea(BehaviorType type) {
    return type == BehaviorType::TdHero || type == BehaviorType::TdTowerTroop ||
           type == BehaviorType::TdJungleCreep;
}

}  // namespace

UnitOverlay::UnitOverlay(DebugCanvas& canvas, const EntityManager& entities, Entity unit)
    : m_canvas(canvas),
      m_entities(entities),
      m_unit(unit),
      m_center(ToVector(entities.Get<PositionComponent>(unit).Value.x0z())),
      m_orientation(ToVector(entities.Get<RotationComponent>(unit).GetWorldOrientation())),
      m_radius(entities.Get<UnitStatsComponent>(unit).Radius) {}

void UnitOverlay::Draw(const WeaponData& weapons) const {
    const DebugSwitches& switches = DebugSwitches::Current();
    const auto& path = m_entities.GetBuffer<PathfindingWayPoints>(m_unit);
    if (switches.DrawWaypoints && !path.empty()) {
        m_canvas.DrawWaypoint(path, 0);
    }
    DrawWeaponRanges(weapons);
    DrawBehaviorRadii(m_entities.Get<BehaviorComponent>(m_unit));
    if (switches.DrawUnitRadius &&
        m_entities.Get<UnitComponent>(m_unit).UnitType() != UnitType::Missile) {
        // m_center lies at height 0, so the lift of 0.1 keeps this circle off the plane of the
        // weapon range circles.
        DrawCircle(m_center + Vector3(0, 0.1f, 0), m_orientation, m_radius, Color::Blue);
    }
}

void UnitOverlay::DrawWeaponRanges(const WeaponData& weapons) const {
    const DebugSwitches& switches = DebugSwitches::Current();
    const auto& modifiers = m_entities.Get<WeaponComponent>(m_unit);
    for (const WeaponBufferElement& slot : m_entities.GetBuffer<WeaponBufferElement>(m_unit)) {
        const WeaponStats& stats = weapons.GetWeaponStats(slot.Id);
        if (switches.DrawWeaponRange) {
            DrawRange(BehaviorProtoExtensions::ModifiedRange(stats, modifiers), Color::Magenta);
        }
        if (switches.DrawWeaponScanRange) {
            DrawRange(BehaviorProtoExtensions::ModifiedScanRange(stats, modifiers), Color::Yellow);
        }
    }
}

// The solid circle is the range from the unit's edge, the faint one from its centre.
void UnitOverlay::DrawRange(FP range, Color color) const {
    if (range == 0) {
        return;
    }
    // With range 5 and radius 0.5 the solid circle gets 5.5 and the faint one 5. At radius 0 the
    // two would coincide, so the faint one is left out.
    DrawCircle(m_center, m_orientation, range + m_radius, color);
    if (m_radius != 0) {
        DrawCircle(m_center, m_orientation, range, color, true);
    }
}

void UnitOverlay::DrawBehaviorRadii(const BehaviorComponent& behavior) const {
    const DebugSwitches& switches = DebugSwitches::Current();
    const bool showsEngageRange = switches.DrawEngageRange && behavior.EngageRadius != 0;
    // A controllable unit has its engage circle around itself. GuardsAnArea is false for it, so
    // the method returns right after this.
    if (showsEngageRange && behavior.BehaviorType == BehaviorType::GenericControllableUnit) {
        DrawCircle(m_center, m_orientation, behavior.EngageRadius, Color::Red);
    }
    if (!GuardsAnArea(behavior.BehaviorType)) {
        return;
    }

    const auto drawAroundHome = [&](FP radius, Color color) {
        DrawCircle(ToVector(behavior.DefenseAreaCenter), Platform::Direction::Up, radius, color);
    };
    if (showsEngageRange) {
        drawAroundHome(behavior.EngageRadius, Color::Red);
    }
    if (switches.DrawDefenseRadius && behavior.DefenseRadius != 0) {
        drawAroundHome(behavior.DefenseRadius, Orange);
    }
    if (switches.DrawResetRadius) {
        // A reset radius of 0 is not skipped as the other radii are: the floor of 0.2 leaves a
        // small circle that marks the home point.
        drawAroundHome(FMath::Max(behavior.ResetRadius, 0.2), Color::Green);
    }
}

void UnitOverlay::DrawCircle(const Vector3& center, const Vector3& orientation, FP radius,
                             Color color, bool faint) const {
    m_canvas.DrawCircleWireFrameOneFrame(center, orientation, radius.AsFloat(), color, faint,
                                         LineCount, faint);
}

}  // namespace QELM::Engine
