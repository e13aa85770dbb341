#pragma once

#include "engine/bridge/hud/HudParts.h"
#include "engine/simulation/ui/UnitStatusFrame.h"
#include "platform/ui/RectTransform.h"

namespace QELM::Engine {

/// One boss's panel, with the children "Name", "HealthBar/fill" and "HealthBar/text".
class BossStatusItem {
public:
    BossStatusItem(const UnitStatusFrame& frame, SceneObject& panel);

    void Update(int counter, const UnitStatusFrame& frame);
    /// Whether it was updated in that pass.
    bool LateUpdate(int counter) const { return m_updateCounter == counter; }

    Engine::Entity Entity;
    Handle<Ui::RectTransform> Panel;

private:
    Handle<Ui::Image> m_healthFill;
    Handle<Ui::Label> m_healthText;
    int m_updateCounter = 0;
    int m_lastPercentage = 100;
};

}  // namespace QELM::Engine
