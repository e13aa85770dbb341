#pragma once

#include "engine/bridge/hud/GameObjectPool.h"
#include "engine/bridge/hud/units/UnitStatusFrameUi.h"

namespace QELM::Engine {

/// A pooled bubble over a unit, which says what its frame said first. Below the bubble are
/// "Container/MaxWidth/Message" and that one's children "Text" and "Title".
class SpeechBubble final : public UnitStatusFrameUi {
public:
    SpeechBubble(UiManager& manager, GameObjectPool& pool);

    /// The bubble shrinks first, and so outlives this.
    void Remove() override;

private:
    void Show(const UnitStatusFrame& frame) override;
    void Open(const UnitStatusFrame& frame);

    GameObjectPool& m_pool;
    Handle<SceneObject> m_bubble;
    bool m_show = false;
};

}  // namespace QELM::Engine
