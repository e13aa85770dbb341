#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/GameData.h"
#include "tests/support/LogCapture.h"

namespace QELM::Engine {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

/// Loads a small module and collects what that logs.
class DataTest : public testing::Test {
protected:
    /// Leaves validation to the test, so that it sees one catalog's result and messages.
    SharedData& Load(std::string_view moduleJson, std::string_view lanesJson = "{}") {
        m_log.Clear();
        m_data = Tests::LoadUnvalidated(moduleJson, lanesJson);
        return *m_data;
    }

    /// The errors logged since the last call or load.
    std::vector<std::string> TakeErrors() {
        std::vector<std::string> errors = m_log.Errors();
        m_log.Clear();
        return errors;
    }

    Tests::LogCapture m_log;

private:
    std::shared_ptr<SharedData> m_data;
};

}  // namespace QELM::Engine
