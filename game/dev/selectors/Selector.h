#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/shell/Names.h"
#include "game/shell/kernel/BuildInfo.h"
#include "platform/core/Json.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Label.h"

namespace QELM::TarnWick {

/// A screen with a build line, a status line and a list of buttons, some of which the development
/// server may offer.
class Selector : public Component {
public:
    static void Describe(FieldTable<Selector>& table);

    /// The setting "DEV_SERVER", without a slash at its end. Empty when there is no server to ask,
    /// as always in a release build.
    static std::string ServerAddress();

    /// What a list from the server may hold: a longer answer is refused, and the entries after
    /// these many are left out with a warning. Each entry becomes a button, which every frame's
    /// layout looks at.
    static constexpr size_t LargestListBytes = size_t{1} << 20;
    static constexpr size_t LargestListEntries = 1000;

    Handle<Ui::Label> CurrentBuild;
    Handle<Ui::Label> StatusLabel;
    Handle<Ui::Button> CatalogItemTemplate;
    std::shared_ptr<TarnWick::BuildInfo> BuildInfo;

protected:
    /// Takes one entry of a server's list, and throws when it is malformed.
    using EntryReader = std::function<void(const Platform::Json& entry)>;

    void OnWake() override;

    void SetStatus(const std::string& text) const { StatusLabel->SetText(text); }

    /// Shows a copy of the template, and returns its object.
    SceneObject& AddButton(std::function<void()> onClick);

    /// Reads the entries under `key` of the JSON object at that address, up to the bounds above.
    /// A server that is down or slow, or sends anything else, is logged and sets `error`, which
    /// names the address and, for a malformed entry, its place in the list.
    static Task FetchList(std::string url, const char* key, EntryReader read,
                          std::optional<std::string>& error);

    /// A member of an entry, or `fallback` when it has none. Throws a FormatError that names the
    /// member when it is of another kind, or the entry is no object. T is a string, bool or int.
    template <typename T>
    static T MemberOf(const Platform::Json& entry, const char* key, T fallback);
};

}  // namespace QELM::TarnWick
