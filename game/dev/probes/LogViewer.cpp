/*
 * Log texts gathered by the listener become labels in a later update, so the listener itself
 * leaves the UI alone. The set of shown texts mirrors the queue of lines and keeps duplicates out.
 */
#include "game/dev/probes/LogViewer.h"

#include <thread>

namespace QELM::TarnWick {

void LogViewer::Describe(FieldTable<LogViewer>& table) {
    table.Field("LogView", &LogViewer::LogView)
        .Field("LogText", &LogViewer::LogText)
        .Method("Show", &LogViewer::Show);
}

void LogViewer::OnEnable() {
    m_listener.emplace([this, main = std::this_thread::get_id()](const Platform::LogLine& line) {
        if (std::this_thread::get_id() == main) {
            m_pending.push_back(line.Text);
        }
    });
}

void LogViewer::OnUpdate() {
    // Emptied before the walk, so a line logged while labels are made waits for the next update.
    for (const std::string& text : std::exchange(m_pending, {})) {
        if (m_shownTexts.insert(text).second) {
            AddLine(text);
        }
    }
}

void LogViewer::AddLine(const std::string& text) {
    Ui::Label& label = Platform::Instantiate(*LogText, LogText->GetTransform().Parent());
    label.GetTransform().SetAsFirstSibling();
    label.SetText(text);
    label.Owner().SetActive(true);
    m_lines.push_back({text, label.Owner()});

    if (m_lines.size() > MaxLines) {
        // Forgotten along with its line, so the same text can be shown again later.
        m_shownTexts.erase(m_lines.front().Text);
        Platform::Destroy(m_lines.front().Object.Get());
        m_lines.pop_front();
    }
}

}  // namespace QELM::TarnWick
