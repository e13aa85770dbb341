#include "engine/bridge/hud/units/UnitWidgets.h"

#include <algorithm>

#include "engine/bridge/hud/UiManager.h"
#include "engine/bridge/hud/units/ClickHelper.h"
#include "engine/bridge/hud/units/SelectedUnitUi.h"
#include "engine/bridge/hud/units/SpeechBubble.h"
#include "engine/data/SharedData.h"
#include "platform/core/Prefetch.h"

namespace QELM::Engine {

namespace {

/// The `Property` of a general frame.
enum HealthBarStyle { PlainStyle, ShipStyle };

// Each widget lives in an allocation of its own, scattered over the heap. Asking for the one a few
// entries on lets it arrive while the entries before are shown.
constexpr size_t LookAhead = 4;

}  // namespace

UnitWidgets::UnitWidgets(UiManager& manager)
    : m_manager(manager),
      m_creepHealthBarPool(*manager.Layout.CreepHealthBar),
      m_troopHealthBarPool(*manager.Layout.TroopHealthBar),
      m_shipHealthBarPool(*manager.Layout.ShipHealthBar),
      m_speechBubblePool(ChildOf(manager.Owner(), "WorldUi/SpeechBubbleLayer/SpeechBubble")) {}

void UnitWidgets::Update(const UnitStatusFrame& frame) {
    auto entry = m_entries.begin() + static_cast<std::ptrdiff_t>(m_next);
    if (entry == m_entries.end() || entry->InstanceId != frame.InstanceId) {
        entry = std::ranges::lower_bound(m_entries, frame.InstanceId, {}, &Entry::InstanceId);
        if (entry == m_entries.end() || entry->InstanceId != frame.InstanceId) {
            auto widget = MakeWidget(frame);
            if (!widget) {
                return;
            }
            entry = m_entries.insert(entry, {frame.InstanceId, 0, std::move(widget)});
        }
    }
    m_next = static_cast<size_t>(entry - m_entries.begin()) + 1;
    if (const size_t ahead = m_next + LookAhead; ahead < m_entries.size()) {
        Platform::Prefetch<2>(m_entries[ahead].Widget.get());
    }
    // The widget keeps the pass as well; a copy here lets RemoveStale pass over the live ones
    // without visiting them.
    entry->Pass = m_manager.UpdateCounter();
    entry->Widget->Update(frame);
}

void UnitWidgets::RemoveStale() {
    const int pass = m_manager.UpdateCounter();
    std::erase_if(m_entries, [pass](const Entry& entry) {
        const bool stale = entry.Pass != pass;
        if (stale) {
            entry.Widget->Remove();
        }
        return stale;
    });
    m_next = 0;
}

GameObjectPool& UnitWidgets::SelectHealthBarPool(HealthBarType type) {
    switch (type) {
        case HealthBarType::TroopHealthBar: return m_troopHealthBarPool;
        case HealthBarType::ShipHealthBar: return m_shipHealthBarPool;
        default: return m_creepHealthBarPool;
    }
}

std::unique_ptr<UnitStatusFrameUi> UnitWidgets::MakeWidget(const UnitStatusFrame& frame) {
    switch (frame.TypeId) {
        case UnitStatusTypeGeneral: return MakeHealthBar(frame);
        case UnitStatusTypeSelected: return std::make_unique<SelectedUnitUi>(m_manager);
        case UnitStatusTypeClickHelper: return std::make_unique<ClickHelper>(m_manager);
        case UnitStatusTypeSpeechBubble:
            return std::make_unique<SpeechBubble>(m_manager, m_speechBubblePool);
        default: return nullptr;
    }
}

std::unique_ptr<UnitStatusFrameUi> UnitWidgets::MakeHealthBar(const UnitStatusFrame& frame) {
    if (frame.Property != PlainStyle && frame.Property != ShipStyle) {
        return nullptr;
    }
    const HealthBarType type = frame.Property == ShipStyle ? HealthBarType::ShipHealthBar
                               : frame.Unit.PlayerId == PlayerInfo::DefaultPlayerId
                                   ? HealthBarType::TroopHealthBar
                                   : HealthBarType::CreepHealthBar;
    return std::make_unique<UnitHealthBarUi>(m_manager, SelectHealthBarPool(type),
                                             frame.Property == PlainStyle);
}

}  // namespace QELM::Engine
