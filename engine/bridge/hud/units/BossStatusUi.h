#pragma once

#include <vector>

#include "engine/bridge/hud/units/BossStatusItem.h"
#include "engine/bridge/hud/units/UnitStatusFrameUi.h"

namespace QELM::Engine {

/// The stack of boss panels, each a copy of the boss area's child "Item".
class BossStatusUi final : public UnitStatusFrameUi {
public:
    explicit BossStatusUi(UiManager& manager);

    /// Drops the panels of bosses without a frame in this pass.
    void LateUpdate();

private:
    void Show(const UnitStatusFrame& frame) override;
    void AdjustPositions();

    Handle<SceneObject> m_itemTemplate;
    /// From the top down.
    std::vector<BossStatusItem> m_items;
    /// It shrinks as bosses come, and never grows back.
    float m_scale = 1;
};

}  // namespace QELM::Engine
