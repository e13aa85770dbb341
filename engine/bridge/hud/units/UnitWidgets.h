#pragma once

#include <memory>
#include <vector>

#include "engine/bridge/hud/units/UnitHealthBarUi.h"

namespace QELM::Engine {

/// The widgets that come and go with one unit status frame each, and the pools that they draw on.
class UnitWidgets {
public:
    explicit UnitWidgets(UiManager& manager);

    /// Makes the frame's widget if need be. A frame of a kind that has none is ignored.
    void Update(const UnitStatusFrame& frame);
    void RemoveStale();

    GameObjectPool& SelectHealthBarPool(HealthBarType type);

private:
    std::unique_ptr<UnitStatusFrameUi> MakeWidget(const UnitStatusFrame& frame);
    std::unique_ptr<UnitStatusFrameUi> MakeHealthBar(const UnitStatusFrame& frame);

    /// A widget with the instance id of its frame, and the pass that last brought that frame.
    struct Entry {
        int InstanceId;
        int Pass;
        std::unique_ptr<UnitStatusFrameUi> Widget;
    };

    UiManager& m_manager;
    GameObjectPool m_creepHealthBarPool;
    GameObjectPool m_troopHealthBarPool;
    GameObjectPool m_shipHealthBarPool;
    GameObjectPool m_speechBubblePool;
    /// By rising instance id, the order in which a pass hands out the frames, so that the next
    /// frame's widget is nearly always the one after the last.
    std::vector<Entry> m_entries;
    size_t m_next = 0;
};

}  // namespace QELM::Engine
