/*
 * Shows mana as two overlaid fills, a number and a particle effect. The main fill jumps to the
 * current fraction, while the cost fill follows a drop slowly. The fills use game time, but the
 * effect is timed by the engine's clock.
 */
#include "engine/bridge/hud/ship/ShipManaFrame.h"

#include "platform/core/Time.h"

namespace QELM::Engine {

namespace {

/// For a whole bar of spent mana to drain away.
constexpr float DrainSeconds = 10;

}  // namespace

ShipManaFrame::ShipManaFrame(const SceneObject& object)
    : m_fill(PartOf<Ui::Image>(object, "fill")),
      m_fillCost(PartOf<Ui::Image>(object, "fill_cost")),
      m_text(PartOf<Ui::Label>(object, "image/text")),
      m_manaIncrease(PartOf<Platform::ParticleSystem>(object, "vfx_mana_increase")) {
    m_text->SetText("0");
}

void ShipManaFrame::Update(const UnitManaComponent& mana, float gameSeconds) {
    const float fraction = mana.Fraction().AsFloat();
    m_fill->SetFillAmount(fraction);
    // After a drop from 0.8 to 0.5 this fill loses 0.1 per second and meets the main one after 3
    // seconds. A rise lifts it at once, as the fraction is its lower limit.
    m_fillCost->SetFillAmount(
        std::max(m_fillCost->FillAmount() - gameSeconds / DrainSeconds, fraction));

    // This must precede the Changes call below, which overwrites the last value. A gain of less
    // than one point in an update plays nothing.
    if (mana.CurMana - m_lastMana >= FP::One) {
        PlayManaIncrease();
    }
    if (Changes(m_lastMana, mana.CurMana)) {
        m_text->SetText(std::to_string(m_lastMana.AsInt()));
    }
    if (m_playingManaIncrease > 0) {
        m_playingManaIncrease -= Platform::Time::DeltaTime();
        if (m_playingManaIncrease <= 0) {
            m_manaIncrease->Stop();
        }
    }
}

void ShipManaFrame::PlayManaIncrease() {
    // A further gain while the effect plays starts its one second afresh.
    m_playingManaIncrease = 1;
    SetShown(*m_manaIncrease, true);
    m_manaIncrease->Stop();
    m_manaIncrease->Play();
}

}  // namespace QELM::Engine
