#pragma once

#include "engine/bridge/hud/HudParts.h"
#include "engine/components/VitalComponents.h"
#include "platform/render/particles/ParticleSystem.h"

namespace QELM::Engine {

/// The ship's mana bar, with the children "fill", "fill_cost", "image/text" and
/// "vfx_mana_increase". What was just spent stays to be seen, and drains away.
class ShipManaFrame {
public:
    explicit ShipManaFrame(const SceneObject& object);

    /// `gameSeconds` is the simulation's frame time.
    void Update(const UnitManaComponent& mana, float gameSeconds);

    FP LastMana() const { return m_lastMana; }
    Transform& Number() const { return m_text->GetTransform(); }

private:
    void PlayManaIncrease();

    Handle<Ui::Image> m_fill;
    Handle<Ui::Image> m_fillCost;
    Handle<Ui::Label> m_text;
    Handle<Platform::ParticleSystem> m_manaIncrease;
    FP m_lastMana;
    /// Seconds of engine time that the effect has left.
    float m_playingManaIncrease = 0;
};

}  // namespace QELM::Engine
