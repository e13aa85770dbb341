/*
 * Routes each frame to the slot with its key, so that a hero keeps its widgets through death and
 * return. A status frame with a new key creates the slot; an ability frame or a helper request for
 * an unknown key is dropped. The two layout objects serve only as hidden patterns to copy.
 */
#include "engine/bridge/hud/heroes/HeroStatusUi.h"

#include <algorithm>

#include "engine/bridge/hud/UiManager.h"

namespace QELM::Engine {

HeroStatusUi::HeroStatusUi(UiManager& manager)
    : m_manager(manager),
      m_oneHero(manager.Layout.Hero),
      m_oneHeroHealth(manager.Layout.HeroHealthBar) {
    m_oneHero->SetActive(false);
    m_oneHeroHealth->SetActive(false);
}

OneHeroStatusUi* HeroStatusUi::Find(int slot) {
    const auto found = std::ranges::find(m_heros, slot, &OneHeroStatusUi::UiSlotKey);
    return found == m_heros.end() ? nullptr : &*found;
}

void HeroStatusUi::Update(const UnitStatusFrame& frame) {
    OneHeroStatusUi* hero = Find(frame.UiSlotKey);
    if (!hero) {
        // A deque keeps its elements in place as it grows at the end, which the slots need, since
        // their click handlers capture this.
        hero = &m_heros.emplace_back(m_manager, CopyBeside(*m_oneHero),
                                     CopyBeside(*m_oneHeroHealth), frame.UiSlotKey);
    }
    hero->Update(frame);
}

void HeroStatusUi::Update(const AbilitiesFrame& frame) {
    if (OneHeroStatusUi* hero = Find(frame.UiSlotKey)) {
        hero->Skill().Update(frame);
    }
}

void HeroStatusUi::LateUpdate() {
    for (OneHeroStatusUi& hero : m_heros) {
        hero.LateUpdate();
    }
}

void HeroStatusUi::ShowClickHelper(int slot, bool show) {
    if (OneHeroStatusUi* hero = Find(slot)) {
        hero->ShowHelper(show);
    }
}

void HeroStatusUi::ShowSkillClickHelper(int slot, bool show) {
    if (OneHeroStatusUi* hero = Find(slot)) {
        hero->ShowSkillHelper(show);
    }
}

}  // namespace QELM::Engine
