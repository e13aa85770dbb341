#pragma once

#include <optional>

#include "engine/bridge/hud/HudParts.h"

namespace QELM::Engine {

class UiManager;

/// The tutorial's hand at a point of the world.
class PositionHelperController {
public:
    explicit PositionHelperController(const UiManager& manager);

    void Show(const Vector3& position);
    void Hide();
    void Update() const;

private:
    const UiManager& m_manager;
    Handle<Transform> m_hand;
    /// None while it is hidden.
    std::optional<Vector3> m_position;
};

}  // namespace QELM::Engine
