#pragma once

#include <map>
#include <memory>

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

    UiManager& m_manager;
    GameObjectPool m_creepHealthBarPool;
    GameObjectPool m_troopHealthBarPool;
    GameObjectPool m_shipHealthBarPool;
    GameObjectPool m_speechBubblePool;
    /// By the frame's instance id.
    std::map<int, std::unique_ptr<UnitStatusFrameUi>> m_unitStatusFrames;
};

}  // namespace QELM::Engine
