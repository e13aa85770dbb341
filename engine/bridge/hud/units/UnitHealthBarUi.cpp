/*
 * Keeps a pooled bar in step with one unit's health, touching fill and text only when their values
 * change. Each Show also settles whether the bar waits for health, which lets the owning list skip
 * it until the health differs.
 */
#include "engine/bridge/hud/units/UnitHealthBarUi.h"

namespace QELM::Engine {

UnitHealthBarUi::UnitHealthBarUi(UiManager& manager, GameObjectPool& pool, bool hideIfFull)
    : UnitStatusFrameUi(manager),
      m_gameObjectPool(pool),
      m_gameObject(pool.Allocate()),
      m_fill(PartOf<Ui::Image>(*m_gameObject, "fill")),
      m_hideIfFull(hideIfFull) {
    const Transform& transform = m_gameObject->GetTransform();
    m_objectAhead = m_gameObject.Get();
    m_transformAhead = &transform;
    m_rectAhead = Ui::RectTransform::Of(transform);
    m_gameObject->SetActive(true);
    if (const Transform* text = m_gameObject->GetTransform().Find("text")) {
        m_text = PartOf<Ui::Label>(text->Owner());
        // Matches the initial m_lastTextValue, so a first health of 0 needs no update.
        m_text->SetText("0");
    }
}

void UnitHealthBarUi::Show(const UnitStatusFrame& frame) {
    SceneObject* bar = m_gameObject;
    // Cleared before the early return, so that a bar which was not brought up to date is still
    // visited in the next pass.
    m_waitsForHealth = false;
    if (frame.UnitCount != 1 || !bar) {
        return;
    }
    const UnitHealthComponent& health = frame.UnitHealth;
    // Current and most health are compared as a pair: going from 50 of 100 to 50 of 200 leaves the
    // number alone but halves the fill.
    const bool healthChanged = Changes(m_shownHealth, {{health.CurHealth, health.MaxHealth}});
    if (healthChanged) {
        m_fraction = health.Fraction();
    }
    const bool shown = !m_hideIfFull || m_fraction != FP::One;
    // A hidden bar need not follow its unit, as it is put in place again before it shows.
    if (shown) {
        PlaceAbove(*bar, frame, 0.2f);
    }
    bar->SetActive(shown);
    m_waitsForHealth = !shown;
    if (healthChanged) {
        m_fill->SetFillAmount(m_fraction.AsFloat());
    }
    if (m_text && Changes(m_lastTextValue, health.CurHealth.AsInt())) {
        m_text->SetText(std::to_string(m_lastTextValue));
    }
}

void UnitHealthBarUi::Remove() {
    if (m_gameObject) {
        m_gameObjectPool.Deallocate(*m_gameObject);
    }
}

}  // namespace QELM::Engine
