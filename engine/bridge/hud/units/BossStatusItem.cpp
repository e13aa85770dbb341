/*
 * Fills one boss panel: the constructor sets the name once, and Update writes the health and
 * stamps the pass counter, by which LateUpdate tells whether the boss still has a frame.
 */
#include "engine/bridge/hud/units/BossStatusItem.h"

#include "engine/data/SharedData.h"
#include "platform/services/Localization.h"

namespace QELM::Engine {

BossStatusItem::BossStatusItem(const UnitStatusFrame& frame, SceneObject& panel)
    : Entity(frame.Entity),
      Panel(PartOf<Ui::RectTransform>(panel)),
      m_healthFill(PartOf<Ui::Image>(panel, "HealthBar/fill")),
      m_healthText(PartOf<Ui::Label>(panel, "HealthBar/text")) {
    const std::string nameKey = frame.Info ? frame.Info->Proto.display_name() : "";
    PartOf<Ui::Label>(panel, "Name").SetText(Platform::Localization::Translate(nameKey));
    // Agrees with the initial m_lastPercentage of 100, since Update writes the text only on a
    // change.
    m_healthText->SetText("100%");
}

void BossStatusItem::Update(int counter, const UnitStatusFrame& frame) {
    m_updateCounter = counter;
    const float fraction = frame.UnitHealth.Fraction().AsFloat();
    m_healthFill->SetFillAmount(fraction);
    // Rounded up, so that a living boss never shows 0%.
    if (Changes(m_lastPercentage, Platform::CeilToInt(fraction * 100))) {
        m_healthText->SetText(fmt::format("{}%", m_lastPercentage));
    }
}

}  // namespace QELM::Engine
