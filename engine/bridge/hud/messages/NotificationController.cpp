/*
 * Writes the HUD's two text lines: the notification's motion is left to an animation, while the
 * feedback's fade is computed here from the label's own tint.
 */
#include "engine/bridge/hud/messages/NotificationController.h"

#include <algorithm>

#include "engine/bridge/hud/UiManager.h"

namespace QELM::Engine {

NotificationController::NotificationController(const UiManager& manager) : m_manager(manager) {
    SetShown(*manager.Layout.MessageText, false);
}

void NotificationController::ShowNotification(const std::string& message) const {
    m_manager.Layout.MessageText->SetText(message);
    m_manager.Animations().ShowMessage(m_manager.Layout.MessageText->GetTransform());
}

void NotificationController::UpdateUserFeedbackFrame(const UserFeedbackFrame& frame) const {
    if (!m_manager.Layout.UserFeedbackMessage) {
        return;
    }
    auto& text = PartOf<Ui::Label>(*m_manager.Layout.UserFeedbackMessage, "Text");
    text.SetText(frame.Message);
    // It lingers at first, and then fades ever faster.
    const float alpha = frame.IsSet ? 1 : text.Tint().a;
    // Alpha falls by 1.2 minus itself per second: with a step of 0.1 seconds, 1 becomes 0.98 and
    // 0.5 becomes 0.43.
    text.SetAlpha(std::clamp(alpha - frame.DeltaTime.AsFloat() * (1.2f - alpha), 0.0f, 1.0f));
}

}  // namespace QELM::Engine
