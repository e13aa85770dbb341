/*
 * Each pass that brings a frame picks the first ability the player could cast now and raises the
 * button if there is one. A click hands the manager that pick and the entity remembered from the
 * last frame. Update stamps the manager's pass counter and LateUpdate compares it, so LateUpdate
 * has to come after Update in a pass.
 */
#include "engine/bridge/hud/heroes/HeroSkillController.h"

#include "engine/bridge/hud/UiManager.h"
#include "engine/data/SharedData.h"

namespace QELM::Engine {

namespace {

const AbilityInfo* FindSkill(const AbilitiesFrame& frame) {
    for (size_t i = 0; i < frame.Abilities.size(); ++i) {
        const AbilityInfo& ability = *frame.Abilities[i];
        // The two lists run in parallel, so AbilityStates needs an entry for each ability.
        const AbilityBufferElement& state = frame.AbilityStates[i];
        // A cost equal to the mana is enough: with 50 mana, a cost of 50 passes and 51 does not.
        if (ability.CastType == Proto::Ability::MANUAL && state.Stage == AbilityStage::Ready &&
            !state.Hide && FP(ability.ManaCost) <= frame.UnitMana.CurMana) {
            return &ability;
        }
    }
    return nullptr;
}

}  // namespace

HeroSkillController::HeroSkillController(UiManager& manager, SceneObject& skillButton)
    : m_manager(manager),
      m_button(skillButton.GetTransform()),
      m_clickHelper(manager, AncestorOf(skillButton, 3)) {
    skillButton.SetActive(false);
    PartOf<Ui::Button>(skillButton).OnClick.Add(manager, [this] { OnClick(); });
    m_clickHelper.SetMirrored(true);
}

void HeroSkillController::Update(const AbilitiesFrame& frame) {
    m_updateCounter = m_manager.UpdateCounter();
    m_entity = frame.BindingEntity;
    m_lastAbility = FindSkill(frame);
    SetShowing(m_lastAbility != nullptr);
}

void HeroSkillController::LateUpdate() {
    if (m_updateCounter != m_manager.UpdateCounter()) {
        SetShowing(false);
    }
}

void HeroSkillController::SetShowing(bool showing) {
    if (Changes(m_showing, showing)) {
        if (showing) {
            m_manager.Animations().ShowHeroSkillButton(*m_button);
        } else {
            m_manager.Animations().HideHeroSkillButton(*m_button);
        }
        ShowStatusChanged(showing);
    }
    // Runs even when nothing changed, so that a new ShowHelper value is picked up and the hand
    // keeps following the button.
    UpdateHelper();
}

void HeroSkillController::UpdateHelper() {
    m_clickHelper.SetShown(m_showHelper && m_showing);
    m_clickHelper.Follow(*m_button);
}

void HeroSkillController::OnClick() {
    if (m_showing) {
        m_manager.OnSpellButtonClicked(m_entity, *m_lastAbility);
    }
}

}  // namespace QELM::Engine
