/*
 * Cuts the texts a script hands over, charges the script for the copies, and writes each warning
 * or refusal once. Every message passes through IsFirst, which keeps the keys already used in
 * m_warned; the form of the key decides what counts as a repeat.
 */
#include "engine/scripting/api/ScriptTexts.h"

#include <algorithm>

#include "engine/scripting/JoinedScript.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace QELM::Engine::Script {

std::string ScriptTexts::Cut(const char* method, std::string_view text, size_t limit) {
    const std::string_view kept = Platform::Text::CutAt(text, limit);
    constexpr int64_t PerText = 4;
    constexpr size_t BytesCopied = 16;
    if (m_spend) {
        // Charged by what is kept: 4096 bytes cost 4 + 256 = 260 instructions, and 15 bytes cost
        // 4.
        m_spend(PerText + static_cast<int64_t>(kept.size() / BytesCopied));
    }
    // The size is compared first because IsFirst records the method; the other way round, a text
    // that fits would use up the warning.
    if (kept.size() < text.size() && IsFirst(method)) {
        Platform::Log::Warning(
            "{}: a text of {} bytes is cut to its first {}, as is any text over {} bytes that this "
            "method is handed from now on.",
            method, text.size(), kept.size(), limit);
    }
    return std::string(kept);
}

std::optional<std::string> ScriptTexts::CutUnlessNil(const char* method,
                                                     const std::optional<std::string_view>& text,
                                                     size_t limit) {
    return text ? std::optional(Cut(method, *text, limit)) : std::nullopt;
}

void ScriptTexts::Refuse(const char* method, std::string_view reason) {
    // The reason is part of the key, so one method may give several different reasons, once each.
    if (IsFirst(fmt::format("{}: {}", method, reason))) {
        Platform::Log::Warning("{}: {}; this is said once.", method, reason);
    }
}

void ScriptTexts::RefuseCall(std::string_view call, const char* method, std::string_view reason) {
    if (IsFirst(fmt::format("{} refused", method))) {
        // The call is named with its place in the script, which the line carries.
        Platform::Log::Write(Platform::LogLevel::Error,
                             fmt::format("{}: {}; this is said once for {}.", call, reason, method),
                             Platform::LogKind::Plain, JoinedScript::PlaceIn(call));
    }
}

bool ScriptTexts::IsFirst(std::string_view what) {
    if (std::ranges::find(m_warned, what) != m_warned.end()) {
        return false;
    }
    m_warned.emplace_back(what);
    return true;
}

}  // namespace QELM::Engine::Script
