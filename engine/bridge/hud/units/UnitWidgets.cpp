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

}  // namespace

UnitWidgets::UnitWidgets(UiManager& manager)
    : m_manager(manager),
      m_creepHealthBarPool(*manager.Layout.CreepHealthBar),
      m_troopHealthBarPool(*manager.Layout.TroopHealthBar),
      m_shipHealthBarPool(*manager.Layout.ShipHealthBar),
      m_speechBubblePool(ChildOf(manager.Owner(), "WorldUi/SpeechBubbleLayer/SpeechBubble")) {}

void UnitWidgets::Update(const UnitStatusFrame& frame) {
    if (Entry* entry = Reach(frame, frame.InstanceId)) {
        entry->Widget->Update(frame);
        entry->WaitsForHealth = false;
    }
}

void UnitWidgets::Update(const UnitStatusFrame& frame, const HealthBarNews& news) {
    Entry* entry = Reach(frame, news.InstanceId);
    if (entry == nullptr || (entry->WaitsForHealth && entry->HealthShown == news.HealthChangedBy)) {
        return;
    }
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
    }
    m_next = static_cast<size_t>(entry - m_entries.begin()) + 1;
    LookAhead();
    // The widget keeps the pass as well; a copy here lets RemoveStale pass over the live ones
    // without visiting them.
    entry->Pass = m_manager.UpdateCounter();
    entry->Frame = &frame;
    return &*entry;
}

void UnitWidgets::LookAhead() const {
    const size_t ahead = m_next + LookAheadEntries;
    if (ahead >= m_entries.size() || m_entries[ahead].WaitsForHealth) {
        return;
    }
    Platform::Prefetch<2>(m_entries[ahead].Widget.get());
    if (m_entries[ahead].Frame != nullptr) {
        Platform::Prefetch<3>(m_entries[ahead].Frame);
    }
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
