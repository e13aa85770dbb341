#pragma once

#include <deque>

#include "engine/bridge/hud/heroes/OneHeroStatusUi.h"

namespace QELM::Engine {

/// The heroes' slots, in the order in which their keys first came. None is ever removed.
class HeroStatusUi {
public:
    explicit HeroStatusUi(UiManager& manager);

    void Update(const UnitStatusFrame& frame);
    void Update(const AbilitiesFrame& frame);
    void LateUpdate();

    // These do nothing for a slot that has had no hero yet.
    void ShowClickHelper(int slot, bool show);
    void ShowSkillClickHelper(int slot, bool show);

private:
    OneHeroStatusUi* Find(int slot);

    UiManager& m_manager;
    Handle<SceneObject> m_oneHero;
    Handle<SceneObject> m_oneHeroHealth;
    std::deque<OneHeroStatusUi> m_heros;
};

}  // namespace QELM::Engine
