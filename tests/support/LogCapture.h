/*
 * Lets a test look at what was logged. A listener appends each line to one list, and the queries
 * filter or search that list when called, so they reflect what has arrived so far.
 */
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace Tests {

/// Collects what is logged while it lives.
class LogCapture {
public:
    // Refers to the live list, so later lines and Clear show through it.
    const std::vector<Platform::LogLine>& Lines() const { return m_lines; }
    std::vector<std::string> Infos() const { return Texts(Platform::LogLevel::Info); }
    std::vector<std::string> Warnings() const { return Texts(Platform::LogLevel::Warning); }
    std::vector<std::string> Errors() const { return Texts(Platform::LogLevel::Error); }

    /// Whether a line of any level holds `text`.
    bool Contains(std::string_view text) const {
        return std::ranges::any_of(m_lines, [&](const Platform::LogLine& line) {
            return line.Text.find(text) != std::string::npos;
        });
    }

    void Clear() { m_lines.clear(); }

private:
    std::vector<std::string> Texts(Platform::LogLevel level) const {
        std::vector<std::string> texts;
        // Keeps the order of logging and matches the level exactly, so Warnings leaves out errors.
        for (const Platform::LogLine& line : m_lines) {
            if (line.Level == level) {
                texts.push_back(line.Text);
            }
        }
        return texts;
    }

    std::vector<Platform::LogLine> m_lines;
    // Declared after m_lines on purpose: members are destroyed in reverse order, so the listener
    // goes first and cannot append to a list that is already gone.
    Platform::LogListener m_listener{
        [this](const Platform::LogLine& line) { m_lines.push_back(line); }};
};

}  // namespace Tests
