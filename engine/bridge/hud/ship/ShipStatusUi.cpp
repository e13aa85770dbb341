/*
 * Feeds the ship's status frame to a health bar, taken from the shared pool at construction, and
 * to the mana bar. Show turns the health bar on, and LateUpdate turns it off again once the frame
 * is stale; the mana bar is left as it was.
 */
#include "engine/bridge/hud/ship/ShipStatusUi.h"

#include "engine/bridge/hud/UiManager.h"
#include "engine/simulation/core/InputSystem.h"

namespace QELM::Engine {

ShipStatusUi::ShipStatusUi(UiManager& manager, GameObjectPool& healthBars)
    : UnitStatusFrameUi(manager),
      m_shipMana(*manager.Layout.ShipMana),
      m_shipHealth(healthBars.Allocate()),
      m_healthFill(PartOf<Ui::Image>(*m_shipHealth, "fill")),
      m_healthText(PartOf<Ui::Label>(*m_shipHealth, "text")) {
    m_healthText->SetText("0");
}

void ShipStatusUi::Show(const UnitStatusFrame& frame) {
    m_shipHealth->SetActive(true);
    PlaceAbove(*m_shipHealth, frame, Manager.Layout.ShipHealthBarHeight);

    const FP fraction = frame.UnitHealth.Fraction();
    // The division may have rounded down by one bit, which would make 89% of nine tenths.
    m_shipHpPercentage = ((fraction + FP::FromRaw(1)) * 100).AsInt();
    m_healthFill->SetFillAmount(fraction.AsFloat());
    if (Changes(m_lastHealth, frame.UnitHealth.CurHealth)) {
        m_healthText->SetText(std::to_string(m_lastHealth.AsInt()));
    }
    m_shipMana.Update(frame.UnitMana, Manager.GetSystem<InputSystem>()->DeltaTime());
}

void ShipStatusUi::LateUpdate() {
    if (IsStale()) {
        m_shipHealth->SetActive(false);
    }
}

}  // namespace QELM::Engine
