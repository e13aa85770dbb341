#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QELM::Engine::Script {

/// Keeps what a script hands to the game within bounds. A script can make a text as long as its
/// memory allows, and a periodic trigger can hand one over every frame; the game keeps only the
/// start of it, and says so once for each method, so that a trigger does not flood the log.
/// One lives with the script's API, for a battle.
class ScriptTexts {
public:
    /// Counts work for the script, as instructions of its budget.
    using Spending = std::function<void(int64_t instructions)>;

    explicit ScriptTexts(Spending spend = nullptr) : m_spend(std::move(spend)) {}

    /// Bytes of UTF-8. Each text is cut on a character boundary.
    static constexpr size_t HudLength = 4096;
    static constexpr size_t NameLength = 256;
    static constexpr size_t ValueLength = 4096;
    /// Of the script's drop-down.
    static constexpr size_t MaxOptions = 100;

    /// The start of `text`, at most `limit` bytes long; past the limit, `method` is named in a
    /// warning the first time. The copy is charged to the script: a few instructions, and one for
    /// each sixteen bytes, as the library's copies are.
    std::string Cut(const char* method, std::string_view text, size_t limit);
    /// Nil stays nil.
    std::optional<std::string> CutUnlessNil(const char* method,
                                            const std::optional<std::string_view>& text,
                                            size_t limit);

    /// Says once for each method why the game did not take what it was handed.
    void Refuse(const char* method, std::string_view reason);

    /// Says once for each method, as an error, that it refused a call: the first of them, since a
    /// trigger may repeat it every frame. `call` names the method and where it was called.
    void RefuseCall(std::string_view call, const char* method, std::string_view reason);

private:
    /// Whether this is the first word of its kind: a method's cut, or a method's refusal.
    bool IsFirst(std::string_view what);

    Spending m_spend;
    std::vector<std::string> m_warned;
};

}  // namespace QELM::Engine::Script
