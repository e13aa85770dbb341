/*
 * Binds the ship's abilities to a fixed set of buttons and refreshes them from each frame. A click
 * does not mark its button: it asks the manager to start or leave targeting, and the next Update
 * reads the input system's selection and moves the mark. Clicks are judged by the state and mana
 * last displayed.
 */
#include "engine/bridge/hud/ship/ShipSpellUiController.h"

#include "engine/bridge/hud/UiManager.h"
#include "engine/bridge/hud/ship/ShipStatusUi.h"
#include "engine/data/SharedData.h"
#include "engine/simulation/input/LocalInputSystem.h"

namespace QELM::Engine {

ShipSpellUiController::ShipSpellUiController(UiManager& manager)
    : m_manager(manager),
      m_manaLocalPosition(
          ChildOf(*manager.Layout.ShipMana, "image/text").GetTransform().LocalPosition()) {
    std::vector<Handle<SceneObject>> objects = manager.Layout.ShipSpellButtons;
    if (objects.empty()) {
        throw Platform::KeyNotFoundError("The HUD's layout has no ShipSpellButtons.");
    }
    // A layout with 5 buttons gets 7 copies, and one with more than 12 keeps them all.
    while (std::ssize(objects) < MaxShipSpellButtonCount) {
        objects.emplace_back(CopyBeside(*objects.front()));
    }
    for (int i = 0; i < std::ssize(objects); ++i) {
        m_spellButtons.emplace_back(manager, *objects[i]);
        // The handler captures the index and not the button, since a growing vector may move its
        // elements.
        PartOf<Ui::Button>(*objects[i]).OnClick.Add(manager, [this, i] { OnButtonClick(i); });
    }
}

void ShipSpellUiController::Update(const AbilitiesFrame& frame) {
    // A morph refills the frame's lists.
    if (frame.InstanceId != m_instanceId || frame.UnitType != m_unitType) {
        Bind(frame);
    }
    // Read once before the loop, so all buttons are compared with the same selection.
    const int targetingAbility = TargetingAbility();
    for (int i = 0; i < m_buttonCount; ++i) {
        ShipSpellButton& button = m_spellButtons[i];
        const int abilityId = button.Ability()->Id;
        button.Update(frame.AbilityStates[i],
                      m_showPointer == PointerTarget{m_shipEntity, abilityId});
        // SetActive stores the new state before the animation starts, and AnimateActivation relies
        // on that to choose its direction.
        if (button.SetActive(abilityId == targetingAbility)) {
            AnimateActivation(i);
        }
    }
}

void ShipSpellUiController::Bind(const AbilitiesFrame& frame) {
    m_instanceId = frame.InstanceId;
    m_unitType = frame.UnitType;
    m_shipEntity = frame.BindingEntity;
    // Abilities beyond the number of buttons are not shown. Within this count each button has an
    // ability, which Update and BlockAll rely on when they read its id.
    m_buttonCount = static_cast<int>(std::min(frame.Abilities.size(), m_spellButtons.size()));
    for (int i = 0; i < std::ssize(m_spellButtons); ++i) {
        if (i < m_buttonCount) {
            m_spellButtons[i].Bind(*frame.Abilities[i]);
        } else {
            m_spellButtons[i].Unbind();
        }
    }
}

/// The id of the ship's spell that waits for a target, or -1.
int ShipSpellUiController::TargetingAbility() const {
    const SelectionStatus& status = m_manager.GetSystem<LocalInputSystem>()->SelectionStatus;
    const bool shipIsTargeting = status.Mode == SelectionMode::TargetSelection &&
                                 status.TargetingSourceType == TargetingSourceType::Unit &&
                                 status.TargetingEntity == m_shipEntity;
    // A target selection by another unit, or by a source that is not a unit, also gives -1, so no
    // spell of the ship is marked for it.
    return shipIsTargeting ? status.TargetingAbility : -1;
}

void ShipSpellUiController::AnimateActivation(int index) const {
    Transform* firstOther = nullptr;
    Transform* lastOther = nullptr;
    for (int i = 0; i < m_buttonCount; ++i) {
        // Finds the outermost buttons besides this one: of four, index 0 gives 1 and 3, and index
        // 2 gives 0 and 3. A lone button leaves both null.
        if (i != index) {
            lastOther = &m_spellButtons[i].GetTransform();
            firstOther = firstOther ? firstOther : lastOther;
        }
    }
    const ShipSpellButton& button = m_spellButtons[index];
    if (button.Active()) {
        m_manager.Animations().SpellActivate(button.GetTransform(), firstOther, lastOther);
    } else {
        m_manager.Animations().SpellDeactivate(button.GetTransform(), firstOther, lastOther);
    }
}

void ShipSpellUiController::OnButtonClick(int index) {
    const ShipSpellButton& button = m_spellButtons.at(index);
    const AbilityInfo* ability = button.Ability();
    if (!ability || m_blockAbilities.contains(ability->Id)) {
        return;
    }
    const ShipManaFrame& mana = m_manager.ShipStatus().Mana();
    // Tested before readiness and mana, so a second click on a spell that waits for its target
    // cancels it even if it could not be cast now.
    if (button.Active()) {
        m_manager.ExitTargetingMode();
    } else if (!button.CanCast()) {
        m_manager.ShowNotification("Spell is not ready.");
        m_manager.Animations().SpellNotReady(button.GetTransform(), button.LocalPosition);
    } else if (FP(ability->ManaCost) > mana.LastMana()) {
        m_manager.ShowNotification("Not enough mana.");
        m_manager.Animations().SpellNotEnoughMana(button.GetTransform(), button.LocalPosition,
                                                  mana.Number(), m_manaLocalPosition);
    } else {
        m_manager.OnSpellButtonClicked(m_shipEntity, *ability);
    }
}

void ShipSpellUiController::SetMenuShown(bool shown, bool animated) const {
    Transform& mana = m_manager.Layout.ShipMana->GetTransform();
    // The constructor guarantees at least one button, so front() is valid even when no spell is
    // bound.
    Transform& row = *m_spellButtons.front().GetTransform().Parent();
    if (!animated) {
        SetShown(mana, shown);
        SetShown(row, shown);
    } else if (shown) {
        m_manager.Animations().ShowShipSpellMenu(mana, row);
    } else {
        m_manager.Animations().HideShipSpellMenu(mana, row);
    }
}

void ShipSpellUiController::BlockAll() {
    for (int i = 0; i < m_buttonCount; ++i) {
        // Blocks are kept by ability id, so they outlast a rebinding of the buttons.
        m_blockAbilities.insert(m_spellButtons[i].Ability()->Id);
    }
}

}  // namespace QELM::Engine
