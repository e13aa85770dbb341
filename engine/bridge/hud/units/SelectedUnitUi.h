#pragma once

#include <span>
#include <string>

#include "engine/bridge/hud/units/UnitStatusFrameUi.h"

namespace QELM::Engine {

class SharedData;

/// A read-out for developers of all that the simulation holds about one unit. The text is only
/// built while the layout's panel for it is active.
class SelectedUnitUi final : public UnitStatusFrameUi {
public:
    using UnitStatusFrameUi::UnitStatusFrameUi;

    static std::string FormatUnitStats(const UnitStatsComponent& stats);
    static std::string FormatUnitTags(std::span<const UnitStatusFrame::Tag> tags);
    std::string FormatBehaviors(std::span<const PassiveBehaviorBufferElement> behaviors) const;
    std::string FormatWeapons(const WeaponComponent& shared,
                              std::span<const WeaponBufferElement> weapons) const;
    std::string FormatAbilities(std::span<const AbilityBufferElement> abilities) const;
    static std::string FormatMovement(const PositionComponent& position,
                                      const MovementComponent& movement);
    std::string FormatWaypoint(const WaypointsMoveComponent& waypoint) const;

private:
    void Show(const UnitStatusFrame& frame) override;
    std::string FormatUnit(const UnitStatusFrame& frame) const;
    const SharedData& Catalogs() const;
};

}  // namespace QELM::Engine
