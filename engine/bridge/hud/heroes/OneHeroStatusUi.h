#pragma once

#include <memory>

#include "engine/bridge/hud/heroes/HeroSkillController.h"
#include "engine/bridge/hud/heroes/HeroStatusFrame.h"
#include "engine/bridge/hud/units/UnitStatusFrameUi.h"

namespace QELM::Engine {

/// One hero's slot: a portrait, a skill button and a bar over the hero. It stays when the hero
/// dies, and counts down to its return.
class OneHeroStatusUi final : public UnitStatusFrameUi {
public:
    /// `block` has the children "Hero" and "HeroSkill", and `healthBar` has a "fill".
    OneHeroStatusUi(UiManager& manager, SceneObject& block, SceneObject& healthBar, int slotKey);

    /// Takes a pass without a frame for the hero's death.
    void LateUpdate();

    void ShowHelper(bool show) { m_showHelper = show; }
    void ShowSkillHelper(bool show) { m_heroSkill.ShowHelper(show); }
    HeroSkillController& Skill() { return m_heroSkill; }

    const int UiSlotKey;

private:
    void Show(const UnitStatusFrame& frame) override;
    void Bind(const UnitStatusFrame& frame);
    void SetSelected(bool selected);
    void OnClick();
    void OnUnitKilled();
    void StartCountdown(float seconds);
    void ShowCountdown();

    HeroStatusFrame m_hero;
    Handle<SceneObject> m_heroHealth;
    Handle<Ui::Image> m_heroHealthFill;
    HeroSkillController m_heroSkill;
    HandPointer m_clickHelper;

    /// Null while the hero is dead. It is shared because it is read after the simulation has let
    /// go of it: the script sets the time to respawn only as the hero dies.
    std::shared_ptr<const UnitStatusFrame> m_bindedFrame;
    Entity m_entity;
    bool m_lastSelected = false;
    bool m_showHelper = false;

    /// Seconds of game time. There is no countdown unless the duration is above 0.
    float m_respawnDuration = -1;
    float m_respawnTimer = 0;
};

}  // namespace QELM::Engine
