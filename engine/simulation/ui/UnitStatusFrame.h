#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/components/AbilityComponents.h"
#include "engine/components/BehaviorComponents.h"
#include "engine/components/Components.h"
#include "engine/components/MovementComponents.h"
#include "engine/components/MoverComponent.h"
#include "engine/components/PassiveBehaviorComponents.h"
#include "engine/components/SelectionComponents.h"
#include "engine/components/WeaponComponent.h"
#include "engine/simulation/ui/UiFrame.h"

namespace QELM::Engine {

struct UnitInfo;

struct SpeechBubbleAttributes {
    std::optional<std::string> Title;
    std::optional<std::string> Text;
};

/// A unit's health bar, panel or speech bubble. In `Unit` mode it goes when its unit dies. In the
/// other modes it stays, and keeps the last unit's data while there is no one unit to show.
class UnitStatusFrame final : public UiFrame {
public:
    /// The template that gets no details.
    static constexpr int HealthBarTypeId = 0;

    struct Tag {
        std::string Name;
        /// Seconds left.
        float Duration = 0;
        int Count = 0;
    };

    UnitStatusFrame(int instanceId, int typeId, UnitStatusMode mode, Engine::Entity entity,
                    int slotKey, int property,
                    std::optional<Engine::SpeechBubbleAttributes> speechBubbleAttributes);

    static UiFrameKey KeyOf(UnitStatusMode mode, Engine::Entity entity, int typeId) {
        return {UiFrameType::UnitStatusFrame, typeId, entity, mode};
    }

    void InitFrame(UiStateSystem& system) override;
    bool UpdateFrame(UiStateSystem& system) override;

    /// What UpdateFrame does for a health bar whose unit is alive, from the unit's components.
    void RefreshHealthBar(const PositionComponent& position, const UnitHealthComponent& health,
                          const UnitSelectionComponent& selection);

    int SpeechBubbleWidth() const { return Property; }

    // What each pass over the units reads and writes of a health bar comes first, beside
    // Visible, so that it takes few cache lines.
    /// The unit of a frame in `Unit` mode.
    Engine::Entity Entity;
    /// The unit that the last update copied from; null when the data is stale.
    Engine::Entity UnitEntity;
    PositionComponent UnitPosition;
    UnitHealthComponent UnitHealth;
    UnitSelectionComponent Selection;
    /// How many units qualified.
    int UnitCount = 0;

    int UiSlotKey;
    int Property;
    UnitStatusMode Mode;

    /// In `Unit` mode these three are as they were when the frame was made.
    std::string Name;
    const UnitInfo* Info = nullptr;
    UnitComponent Unit;

    /// None on the health bars that units get by themselves.
    std::optional<Engine::SpeechBubbleAttributes> SpeechBubbleAttributes;
    /// Seconds; only the trigger script sets it.
    float RespawnDuration = -1;

    // The details.
    UnitStatsComponent UnitStats;
    UnitManaComponent UnitMana;
    UnitShieldComponent UnitShield;
    UnitValueComponent UnitValue;
    SelectableComponent Selectable;
    BehaviorComponent UnitState;
    WeaponComponent UnitWeaponData;
    MovementComponent UnitMovement;
    MoverComponent UnitMover;
    WaypointsMoveComponent UnitWaypoint;
    std::vector<PassiveBehaviorBufferElement> UnitBehaviors;
    std::vector<WeaponBufferElement> UnitWeapons;
    std::vector<AbilityBufferElement> UnitAbilities;
    std::vector<Tag> UnitTags;

private:
    void FindUnit(const UiStateSystem& system);
    void CopyIdentity(const UiStateSystem& system, Engine::Entity unit);
    void CopyDetails(const UiStateSystem& system);
    void DrawLane(const UiStateSystem& system) const;
};

}  // namespace QELM::Engine
