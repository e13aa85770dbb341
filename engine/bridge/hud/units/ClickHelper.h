#pragma once

#include "engine/bridge/hud/units/UnitStatusFrameUi.h"

namespace QELM::Engine {

/// The tutorial's hand on a unit. All of these share the layout's one hand.
class ClickHelper final : public UnitStatusFrameUi {
public:
    explicit ClickHelper(UiManager& manager);

    void Remove() override;

private:
    void Show(const UnitStatusFrame& frame) override;

    Handle<Transform> m_hand;
};

}  // namespace QELM::Engine
