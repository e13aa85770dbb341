#pragma once

#include <set>
#include <vector>

#include "engine/bridge/hud/ship/ShipSpellButton.h"
#include "engine/simulation/ui/AbilitiesFrame.h"

namespace QELM::Engine {

/// The row of the ship's spells. It keeps its last state when the ship's frame goes.
class ShipSpellUiController {
public:
    /// The layout's buttons are made up to this many with copies of its first.
    static constexpr int MaxShipSpellButtonCount = 12;

    explicit ShipSpellUiController(UiManager& manager);

    void Update(const AbilitiesFrame& frame);
    void OnButtonClick(int index);

    /// The whole row, and the mana bar with it.
    void SetMenuShown(bool shown, bool animated) const;

    void ShowHelpPointer(Entity ship, int ability) { m_showPointer = {ship, ability}; }
    void HideHelpPointer() { m_showPointer = {}; }

    /// A blocked spell ignores clicks. Only those that have a button by now can be blocked.
    void BlockAll();
    void Unblock(int abilityId) { m_blockAbilities.erase(abilityId); }
    void UnblockAll() { m_blockAbilities.clear(); }

private:
    void Bind(const AbilitiesFrame& frame);
    int TargetingAbility() const;
    void AnimateActivation(int index) const;

    UiManager& m_manager;
    std::vector<ShipSpellButton> m_spellButtons;
    Vector3 m_manaLocalPosition;
    PointerTarget m_showPointer;
    std::set<int> m_blockAbilities;

    // What it is bound to.
    int m_instanceId = 0;
    int m_unitType = 0;
    Entity m_shipEntity;
    int m_buttonCount = 0;
};

}  // namespace QELM::Engine
