#pragma once

#include <deque>

#include "engine/bridge/hud/messages/MessageDialog.h"

namespace QELM::Engine {

/// Shows the script's messages one after another in the board's child "Dialog", and holds the
/// battle meanwhile. The pause menu works the same pause, and neither counts the other.
class MessageBoardController {
public:
    using Message = BoardMessage;

    /// Messages that wait their turn: a script may add them faster than a player reads them.
    static constexpr size_t MaxPendingMessages = 100;

    explicit MessageBoardController(UiManager& manager);

    void AddMessage(Message message);
    void OnNext();

    /// At the end of the battle: the result is shown alone, so the board folds away with what
    /// waits on it, and takes no more messages. The battle's clock is left as it is.
    void Close();

    /// From a message's showing until the last one queued is dismissed.
    bool Showing() const { return m_showing; }

    /// Whether a hand points at the button, from the next message on.
    void SetShowClickHelper(bool show) { m_showClickHelper = show; }

private:
    void ShowNextMessage();

    UiManager& m_manager;
    Handle<SceneObject> m_messageBoard;
    MessageDialog m_dialog;
    std::deque<Message> m_pendingMessages;
    std::string m_title;
    bool m_showing = false;
    bool m_showClickHelper = false;
    bool m_overflowLogged = false;
    bool m_closed = false;
};

}  // namespace QELM::Engine
