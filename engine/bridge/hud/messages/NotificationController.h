#pragma once

#include "engine/bridge/hud/HudParts.h"
#include "engine/simulation/ui/BattleFrames.h"

namespace QELM::Engine {

class UiManager;

/// The HUD's two lines of text: the notification that flashes up, and the feedback that fades.
class NotificationController {
public:
    explicit NotificationController(const UiManager& manager);

    /// Replaces the one that is showing.
    void ShowNotification(const std::string& message) const;

    /// Writes to the child "Text" of the feedback object, if there is one.
    void UpdateUserFeedbackFrame(const UserFeedbackFrame& frame) const;

private:
    const UiManager& m_manager;
};

}  // namespace QELM::Engine
