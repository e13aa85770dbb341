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

// Each widget lives in an allocation of its own, scattered over the heap, and so does its frame.
// Asking for those a few entries on lets them arrive while the entries before are shown.
constexpr size_t LookAheadEntries = 4;
constexpr size_t MaxLookAheadScan = 32;

}  // namespace

UnitWidgets::UnitWidgets(UiManager& manager)
    : m_manager(manager),
      m_creepHealthBarPool(*manager.Layout.CreepHealthBar),
      m_troopHealthBarPool(*manager.Layout.TroopHealthBar),
      m_shipHealthBarPool(*manager.Layout.ShipHealthBar),
      m_speechBubblePool(ChildOf(manager.Owner(), "WorldUi/SpeechBubbleLayer/SpeechBubble")) {}

inline const UnitWidgets::Entry* UnitWidgets::MoveOn(Ahead& ahead, size_t shown) const {
    // The entry about to be shown was counted if it was passed, since whether it waits changes
    // only when it is shown. One that a jump of the next entry passed over begins the count anew.
    const size_t reached = m_next - 1;
    if (ahead.At < m_next) {
        ahead = {.At = m_next};
    } else if (ahead.Shown > 0 && !m_entries[reached].WaitsForHealth) {
        --ahead.Shown;
    }
    const size_t end = std::min(m_entries.size(), m_next + MaxLookAheadScan);
    while (ahead.Shown < shown && ahead.At < end) {
        const Entry& entry = m_entries[ahead.At++];
        if (!entry.WaitsForHealth && ++ahead.Shown == shown) {
            return &entry;
        }
    }
    return nullptr;
}

inline void UnitWidgets::LookAhead() {
    // Counted in entries that will be shown, as those that wait are passed over at once: far
    // ahead the widget and its frame, nearer, once the widget is there, what a bar reaches from it.
    if (const Entry* entry = MoveOn(m_near, LookAheadEntries); entry && entry->Bar != nullptr) {
        entry->Bar->AskAhead();
    }
    if (const Entry* entry = MoveOn(m_far, 2 * LookAheadEntries)) {
        if (entry->Bar != nullptr) {
            // A bar reads only these of its frame, which lie apart in a large object.
            Platform::PrefetchWhole(*entry->Bar);
            Platform::Prefetch(&entry->Frame->UnitCount);
            Platform::Prefetch(&entry->Frame->UnitHealth);
            Platform::Prefetch(&entry->Frame->Selection);
        } else {
            Platform::PrefetchWhole(*entry->Widget);
            Platform::Prefetch<3>(entry->Frame);
        }
    }
}

void UnitWidgets::Update(const UnitStatusFrame& frame) {
    if (Entry* entry = Reach(frame, frame.InstanceId)) {
        LookAhead();
        entry->Widget->Update(frame);
        entry->WaitsForHealth = false;
    }
}

void UnitWidgets::Update(const UnitStatusFrame& frame, const HealthBarNews& news) {
    Entry* entry = Reach(frame, news.InstanceId);
    if (entry == nullptr || (entry->WaitsForHealth && entry->HealthShown == news.HealthChangedBy)) {
        return;
    }
    LookAhead();
    entry->Widget->Update(frame);
    if (entry->Bar != nullptr) {
        entry->WaitsForHealth = entry->Bar->WaitsForHealth();
        entry->HealthShown = news.HealthChangedBy;
    }
}

UnitWidgets::Entry* UnitWidgets::Reach(const UnitStatusFrame& frame, int instanceId) {
    auto entry = m_entries.begin() + static_cast<std::ptrdiff_t>(m_next);
    if (entry == m_entries.end() || entry->InstanceId != instanceId) {
        entry = std::ranges::lower_bound(m_entries, instanceId, {}, &Entry::InstanceId);
        if (entry == m_entries.end() || entry->InstanceId != instanceId) {
            Entry made{.InstanceId = instanceId, .Pass = 0};
            if (frame.TypeId == UnitStatusTypeGeneral) {
                auto bar = MakeHealthBar(frame);
                made.Bar = bar.get();
                made.Widget = std::move(bar);
            } else {
                made.Widget = MakeWidget(frame);
            }
            if (!made.Widget) {
                return nullptr;
            }
            entry = m_entries.insert(entry, std::move(made));
        }
        // The entries have moved, or the next is not the one after the last.
        m_near = m_far = {};
    }
    m_next = static_cast<size_t>(entry - m_entries.begin()) + 1;
    // The widget keeps the pass as well; a copy here lets RemoveStale pass over the live ones
    // without visiting them.
    entry->Pass = m_manager.UpdateCounter();
    entry->Frame = &frame;
    return &*entry;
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
    m_near = m_far = {};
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
        case UnitStatusTypeSelected: return std::make_unique<SelectedUnitUi>(m_manager);
        case UnitStatusTypeClickHelper: return std::make_unique<ClickHelper>(m_manager);
        case UnitStatusTypeSpeechBubble:
            return std::make_unique<SpeechBubble>(m_manager, m_speechBubblePool);
        default: return nullptr;
    }
}

std::unique_ptr<UnitHealthBarUi> UnitWidgets::MakeHealthBar(const UnitStatusFrame& frame) {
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
