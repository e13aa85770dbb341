#pragma once

#include <vector>

#include "engine/components/AbilityComponents.h"
#include "engine/components/SelectionComponents.h"
#include "engine/components/VitalComponents.h"
#include "engine/simulation/ui/UiFrame.h"

namespace QELM::Engine {

class SharedData;
struct AbilityInfo;
struct BuildLimit;
struct UnitInfo;

/// What an ability's button needs beyond the ability's own state.
struct AbilityLocalState {
    /// The ability is waiting for its target.
    bool IsActivated = false;
    /// Of the unit type that a morph leads to, when that is of another card; otherwise 0.
    int CardId = 0;
    int AffinityIndex = 0;
    /// Null when that card has no cap.
    const Engine::BuildLimit* BuildLimit = nullptr;
};

/// A unit's ability buttons. The frame follows the unit through morphs, and goes when it does.
class AbilitiesFrame final : public UiFrame {
public:
    AbilitiesFrame(int instanceId, int typeId, Entity entity, int slotKey)
        : UiFrame(instanceId, typeId, KeyOf(entity, typeId)),
          UiSlotKey(slotKey),
          BindingEntity(entity) {}

    static UiFrameKey KeyOf(Entity entity, int typeId) {
        return {UiFrameType::AbilitiesFrame, typeId, entity};
    }

    void InitFrame(UiStateSystem& system) override;
    bool UpdateFrame(UiStateSystem& system) override;

    int UiSlotKey;
    Entity BindingEntity;
    /// The id of the unit type that the lists were built for.
    int UnitType = 0;
    const UnitInfo* Info = nullptr;

    // One element for each ability of the unit type, in its order. Costs are gold.
    std::vector<const AbilityInfo*> Abilities;
    std::vector<FP> AbilityCosts;
    std::vector<AbilityLocalState> AbilityLocalStates;
    std::vector<AbilityBufferElement> AbilityStates;

    FVector EntityPosition;
    UnitManaComponent UnitMana;
    UnitSelectionComponent UnitSelection;

private:
    void BuildLists(int unitType, const SharedData& sharedData);
    void AddAbility(const AbilityInfo& ability, const SharedData& sharedData);
    void RefreshStates(const UiStateSystem& system);
};

}  // namespace QELM::Engine
