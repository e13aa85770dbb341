/*
 * Queues messages and shows them one at a time, with a single pause of the clock for a whole run:
 * the first message pauses it, and dismissing one with nothing left waiting resumes it. m_showing
 * tells whether such a run is on. AddMessage starts a run, OnNext continues or ends it, and Close
 * ends it for good.
 */
#include "engine/bridge/hud/messages/MessageBoardController.h"

#include "engine/bridge/hud/UiManager.h"
#include "engine/simulation/core/InputSystem.h"

namespace QELM::Engine {

MessageBoardController::MessageBoardController(UiManager& manager)
    : m_manager(manager),
      m_messageBoard(manager.Layout.MessageBoard),
      m_dialog(manager, ChildOf(*m_messageBoard, "Dialog")) {
    m_dialog.Button().OnClick.Add(manager, [this] { OnNext(); });
    m_messageBoard->SetActive(false);
}

void MessageBoardController::AddMessage(Message message) {
    if (m_closed) {
        return;
    }
    // The message on screen has already left the queue, so with a limit of 100 up to 101 can be
    // held at once.
    if (m_pendingMessages.size() >= MaxPendingMessages) {
        if (!std::exchange(m_overflowLogged, true)) {
            Log::Warning(
                "ShowMessage: {} messages already wait on the message board, so this one "
                "and any more while that many wait are dropped; this is said once.",
                MaxPendingMessages);
        }
        return;
    }
    m_pendingMessages.push_back(std::move(message));
    if (m_showing) {
        return;
    }
    if (auto* clock = m_manager.GetSystem<InputSystem>()) {
        clock->SystemPause();
    }
    ShowNextMessage();
}

void MessageBoardController::ShowNextMessage() {
    // The queue must not be empty here: AddMessage pushes first, and OnNext checks.
    const Message message = std::move(m_pendingMessages.front());
    m_pendingMessages.pop_front();
    m_dialog.Show(message);
    m_manager.Animations().ShowMessageBoard(
        m_messageBoard->GetTransform(),
        m_showClickHelper ? &m_dialog.ButtonClickHelper() : nullptr);
    m_showing = true;
    m_title = message.Title;
}

void MessageBoardController::OnNext() {
    if (!m_showing) {
        return;
    }
    // Logged before ShowNextMessage replaces m_title with the next message's title.
    m_manager.LogEvent("Dismiss Popup", {{"Title", m_title}});
    if (!m_pendingMessages.empty()) {
        ShowNextMessage();
        return;
    }
    m_showing = false;
    if (auto* clock = m_manager.GetSystem<InputSystem>()) {
        clock->SystemResume();
    }
    m_manager.Animations().HideMessageBoard(m_messageBoard->GetTransform());
}

void MessageBoardController::Close() {
    m_closed = true;
    m_pendingMessages.clear();
    // With m_showing cleared, a late click makes OnNext return at once, so it neither logs nor
    // resumes the clock.
    if (std::exchange(m_showing, false)) {
        m_manager.Animations().HideMessageBoard(m_messageBoard->GetTransform());
    }
}

}  // namespace QELM::Engine
