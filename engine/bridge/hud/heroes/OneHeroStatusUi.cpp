/*
 * Drives one slot through two states, told apart by m_bindedFrame. While frames arrive, Show binds
 * the first one and then refreshes the bars and the selection; the first pass without a frame
 * counts as the hero's death, which drops the binding and may start a countdown. The next frame to
 * arrive binds afresh and ends the countdown. LateUpdate has to follow the pass's frame updates,
 * or a living hero would be taken for dead.
 */
#include "engine/bridge/hud/heroes/OneHeroStatusUi.h"

#include "engine/bridge/hud/AffinityIcons.h"
#include "engine/bridge/hud/UiManager.h"
#include "engine/data/SharedData.h"
#include "engine/simulation/core/InputSystem.h"

namespace QELM::Engine {

OneHeroStatusUi::OneHeroStatusUi(UiManager& manager, SceneObject& block, SceneObject& healthBar,
                                 int slotKey)
    : UnitStatusFrameUi(manager),
      UiSlotKey(slotKey),
      m_hero(ChildOf(block, "Hero")),
      m_heroHealth(healthBar),
      m_heroHealthFill(PartOf<Ui::Image>(healthBar, "fill")),
      m_heroSkill(manager, ChildOf(block, "HeroSkill")),
      m_clickHelper(manager, AncestorOf(block, 2)) {
    block.SetActive(true);
    SetShown(*m_hero.Button, true);
    m_hero.Button->OnClick.Add(manager, [this] { OnClick(); });
    m_heroSkill.ShowStatusChanged.Add([this](bool up) { m_hero.SkillOn->SetActive(up); });
    m_clickHelper.SetMirrored(true);
}

void OneHeroStatusUi::Bind(const UnitStatusFrame& frame) {
    m_bindedFrame = std::static_pointer_cast<const UnitStatusFrame>(frame.shared_from_this());
    m_entity = frame.Entity;
    const Proto::Unit& record = frame.Info->Proto;
    m_hero.Image->SetSprite(Manager.FindImage(record.ingame_icon()));
    ShowSprite(*m_hero.Affinity, FindSprite(Manager.Layout.BaseSpriteAtlas,
                                            AffinityIconNames.NameFor(record.affinity_index())));
    // A hero who died selected would otherwise keep the enlarged portrait.
    SetSelected(false);
    m_heroHealth->SetActive(true);
    // A duration of -1 hides the mask and the number and lets clicks through again, even if the
    // old countdown had time left.
    StartCountdown(-1);
}

void OneHeroStatusUi::Show(const UnitStatusFrame& frame) {
    if (!m_bindedFrame) {
        Bind(frame);
    }
    const float health = frame.UnitHealth.Fraction().AsFloat();
    m_hero.HealthFill->SetFillAmount(health);
    m_hero.ManaFill->SetFillAmount(frame.UnitMana.Fraction().AsFloat());
    m_heroHealthFill->SetFillAmount(health);
    PlaceAbove(*m_heroHealth, frame, Manager.Layout.HeroHealthBarHeight);
    SetSelected(frame.Selectable.State == SelectableState::Selected);
    m_clickHelper.SetShown(m_showHelper);
    m_clickHelper.Follow(m_hero.Image->GetTransform());
}

void OneHeroStatusUi::SetSelected(bool selected) {
    // Set even without a change, since OnUnitKilled switches the mark off without touching
    // m_lastSelected.
    m_hero.Select->SetActive(selected);
    if (!Changes(m_lastSelected, selected)) {
        return;
    }
    if (selected) {
        Manager.Animations().HeroSelected(m_hero.Button->GetTransform());
    } else {
        Manager.Animations().HeroDeselected(m_hero.Button->GetTransform());
    }
}

void OneHeroStatusUi::OnClick() {
    if (m_respawnDuration > 0) {
        return;
    }
    if (m_lastSelected) {
        Manager.OnUnitDeselected(m_entity);
    } else {
        Manager.OnUnitSelected(m_entity);
    }
}

void OneHeroStatusUi::LateUpdate() {
    // Runs before the death check, so a countdown begun in this pass keeps its full length until
    // the next one.
    if (m_respawnDuration > 0) {
        const float elapsed = Manager.GetSystem<InputSystem>()->DeltaTime();
        m_respawnTimer = std::max(m_respawnTimer - elapsed, 0.0f);
        ShowCountdown();
    }
    if (m_bindedFrame && IsStale()) {
        // Has to precede the reset below, as it reads the name and the respawn time from the bound
        // frame.
        OnUnitKilled();
        m_bindedFrame = nullptr;
    }
    m_heroSkill.LateUpdate();
}

void OneHeroStatusUi::OnUnitKilled() {
    Manager.LogEvent("Hero Death", {{"Hero", m_bindedFrame->Name}});
    m_hero.Select->SetActive(false);
    m_hero.HealthFill->SetFillAmount(0);
    m_hero.ManaFill->SetFillAmount(0);
    m_heroHealth->SetActive(false);
    StartCountdown(m_bindedFrame->RespawnDuration);
}

void OneHeroStatusUi::StartCountdown(float seconds) {
    m_respawnDuration = m_respawnTimer = seconds;
    SetShown(*m_hero.MaskCD, seconds > 0);
    SetShown(*m_hero.TextCD, seconds > 0);
    if (seconds > 0) {
        ShowCountdown();
    }
}

void OneHeroStatusUi::ShowCountdown() {
    // Callers make sure the duration is above 0, as it is the divisor. With 9.5 of 10 seconds left
    // the mask is filled to 0.95 and the text rounds up to "10", so "0" appears only once the time
    // is up.
    m_hero.MaskCD->SetFillAmount(m_respawnTimer / m_respawnDuration);
    m_hero.TextCD->SetText(std::to_string(Platform::CeilToInt(m_respawnTimer)));
}

}  // namespace QELM::Engine
