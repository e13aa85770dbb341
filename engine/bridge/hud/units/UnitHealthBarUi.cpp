#include "engine/bridge/hud/units/UnitHealthBarUi.h"

namespace QELM::Engine {

UnitHealthBarUi::UnitHealthBarUi(UiManager& manager, GameObjectPool& pool, bool hideIfFull)
    : UnitStatusFrameUi(manager),
      m_gameObjectPool(pool),
      m_gameObject(pool.Allocate()),
      m_fill(PartOf<Ui::Image>(*m_gameObject, "fill")),
      m_hideIfFull(hideIfFull) {
    m_gameObject->SetActive(true);
    if (const Transform* text = m_gameObject->GetTransform().Find("text")) {
        m_text = PartOf<Ui::Label>(text->Owner());
        m_text->SetText("0");
    }
}

void UnitHealthBarUi::Show(const UnitStatusFrame& frame) {
    if (frame.UnitCount != 1 || !m_gameObject) {
        return;
    }
    const FP fraction = frame.UnitHealth.Fraction();
    PlaceAbove(*m_gameObject, frame, 0.2f);
    m_gameObject->SetActive(!m_hideIfFull || fraction != FP::One);
    m_fill->SetFillAmount(fraction.AsFloat());
    if (m_text && Changes(m_lastTextValue, frame.UnitHealth.CurHealth.AsInt())) {
        m_text->SetText(std::to_string(m_lastTextValue));
    }
}

void UnitHealthBarUi::Remove() {
    if (m_gameObject) {
        m_gameObjectPool.Deallocate(*m_gameObject);
    }
}

}  // namespace QELM::Engine
