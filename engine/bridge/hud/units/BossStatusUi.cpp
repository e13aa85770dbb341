/*
 * Keeps one panel per boss entity: Show creates or updates it, LateUpdate destroys those not
 * updated in the current pass, and both restack the panels when the count changes.
 */
#include "engine/bridge/hud/units/BossStatusUi.h"

#include <algorithm>

#include "engine/bridge/hud/UiManager.h"

namespace QELM::Engine {

BossStatusUi::BossStatusUi(UiManager& manager)
    : UnitStatusFrameUi(manager), m_itemTemplate(ChildOf(*manager.Layout.BossInfo, "Item")) {
    m_itemTemplate->SetActive(false);
}

void BossStatusUi::Show(const UnitStatusFrame& frame) {
    auto item = std::ranges::find(m_items, frame.Entity, &BossStatusItem::Entity);
    if (item == m_items.end()) {
        item = m_items.emplace(item, frame, CopyBeside(*m_itemTemplate));
        SetShown(*item->Panel, true);
        AdjustPositions();
    }
    item->Update(Manager.UpdateCounter(), frame);
}

void BossStatusUi::LateUpdate() {
    const size_t gone = std::erase_if(m_items, [&](const BossStatusItem& item) {
        const bool stale = !item.LateUpdate(Manager.UpdateCounter());
        if (stale) {
            // erase_if removes only the list entry, so the panel's object is destroyed here.
            Platform::Destroy(item.Panel->Owner());
        }
        return stale;
    });
    if (gone > 0) {
        AdjustPositions();
    }
}

void BossStatusUi::AdjustPositions() {
    // One panel gives 1, two give 2/3 and three give 1/2. With none left the quotient is 2, but
    // the minimum keeps the old scale.
    m_scale = std::min(m_scale, 2.0f / static_cast<float>(m_items.size() + 1));
    float heightAbove = 0;
    for (const BossStatusItem& item : m_items) {
        item.Panel->GetTransform().SetLocalScale(Vector3(m_scale));
        item.Panel->SetOffset({0, -m_scale * heightAbove});
        heightAbove += item.Panel->Size().y;
    }
}

}  // namespace QELM::Engine
