#pragma once

#include "game/shell/Names.h"

namespace QELM::TarnWick {

/// Logs every touch, with what the event system and a fresh hit test each say lies under it.
class TouchTest final : public Component {
public:
    static bool IsPointerOverUIObject(const Platform::Vector2& position);

protected:
    void OnUpdate() override;
};

}  // namespace QELM::TarnWick
