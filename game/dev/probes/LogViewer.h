#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/shell/Names.h"
#include "platform/ui/widgets/Label.h"

namespace QELM::TarnWick {

/// Shows what the main thread logs while the viewer is enabled, newest on top. A text that is on
/// screen is not shown a second time.
class LogViewer final : public Component {
public:
    static constexpr size_t MaxLines = 100;

    static void Describe(FieldTable<LogViewer>& table);

    void Show(bool value) { LogView->SetActive(value); }

    Handle<SceneObject> LogView;
    /// Copied for each line.
    Handle<Ui::Label> LogText;

protected:
    void OnEnable() override;
    void OnDisable() override { m_listener.reset(); }
    void OnUpdate() override;

private:
    struct Line {
        std::string Text;
        Handle<SceneObject> Object;
    };

    void AddLine(const std::string& text);

    std::vector<std::string> m_pending;
    /// Oldest first.
    std::deque<Line> m_lines;
    std::set<std::string> m_shownTexts;
    std::optional<Platform::LogListener> m_listener;
};

}  // namespace QELM::TarnWick
