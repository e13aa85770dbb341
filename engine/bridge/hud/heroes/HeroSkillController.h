#pragma once

#include "engine/bridge/hud/HandPointer.h"
#include "engine/simulation/ui/AbilitiesFrame.h"

namespace QELM::Engine {

/// A hero's skill button, which is up while the hero has a manual ability ready and can pay for it.
class HeroSkillController {
public:
    HeroSkillController(UiManager& manager, SceneObject& skillButton);
    HeroSkillController(const HeroSkillController&) = delete;
    HeroSkillController& operator=(const HeroSkillController&) = delete;

    void Update(const AbilitiesFrame& frame);
    /// Takes the button down after a pass without a frame.
    void LateUpdate();
    void OnClick();

    /// The hand shows only while the button is up.
    void ShowHelper(bool show) { m_showHelper = show; }

    /// The button went up or down.
    Platform::Event<bool> ShowStatusChanged;

private:
    void SetShowing(bool showing);
    void UpdateHelper();

    UiManager& m_manager;
    Handle<Transform> m_button;
    HandPointer m_clickHelper;
    Entity m_entity;
    const AbilityInfo* m_lastAbility = nullptr;
    int m_updateCounter = 0;
    bool m_showing = false;
    bool m_showHelper = false;
};

}  // namespace QELM::Engine
