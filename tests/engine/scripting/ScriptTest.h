#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scripting/ScriptingSystem.h"
#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

/// A small battle with a script. It has a "keep" at (50, 50), and one wave of two "orc"s. A test
/// fails on any error line that it has not taken.
class ScriptTest : public testing::Test {
protected:
    using Lines = std::vector<std::string>;

    void TearDown() override;

    /// Begins a fresh battle, and plays its first frame.
    void Start(const std::string& script, ScriptScene scene = {});

    /// What the script has printed, and the errors logged, since they were last taken.
    Lines TakePrinted();
    Lines TakeErrors();

    Entity Only(std::string_view type) { return battle->UnitsOf(type).at(0); }

    std::optional<Battle> battle;
    std::optional<ScriptingSystem> scripting;

private:
    Lines m_printed;
    Lines m_errors;
    Platform::LogListener m_listener{[this](const Platform::LogLine& line) {
        (line.Level == Platform::LogLevel::Error ? m_errors : m_printed).push_back(line.Text);
    }};
};

}  // namespace QELM::Engine
