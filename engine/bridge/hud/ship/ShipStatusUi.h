#pragma once

#include "engine/bridge/hud/GameObjectPool.h"
#include "engine/bridge/hud/ship/ShipManaFrame.h"
#include "engine/bridge/hud/units/UnitStatusFrameUi.h"

namespace QELM::Engine {

/// The ship's mana bar, and the health bar over the ship, which has a "fill" and a "text".
class ShipStatusUi final : public UnitStatusFrameUi {
public:
    ShipStatusUi(UiManager& manager, GameObjectPool& healthBars);

    /// Hides the health bar after a pass without a frame.
    void LateUpdate();

    // Both are as last shown, and 0 until then. The percentage is rounded down.
    int ShipHpPercentage() const { return m_shipHpPercentage; }
    const ShipManaFrame& Mana() const { return m_shipMana; }

private:
    void Show(const UnitStatusFrame& frame) override;

    ShipManaFrame m_shipMana;
    Handle<SceneObject> m_shipHealth;
    Handle<Ui::Image> m_healthFill;
    Handle<Ui::Label> m_healthText;
    FP m_lastHealth;
    int m_shipHpPercentage = 0;
};

}  // namespace QELM::Engine
