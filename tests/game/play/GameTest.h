#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/support/TemporaryFolder.h"

namespace Tests {

inline constexpr const char* Level01 = "Campaign/World02/Level01";
inline constexpr const char* Level02 = "Campaign/World02/Level02";

/// Starts the real program, in a folder and with a home of the test's own.
class GameTest : public testing::Test {
protected:
    struct Result {
        int Status = 0;
        std::string Output;
        std::string ErrorOutput;

        /// Null when the run left none.
        Platform::Json Report;
    };

    /// Both texts go to the shell as they stand; `environment` is assignments such as "A=1".
    Result Play(const std::string& arguments, const std::string& environment = "") const {
        const auto& folder = Folder.Path();
        const auto program = Platform::Files::GeneratedAssets().parent_path() / "tarnwick";
        std::filesystem::remove(folder / "report.json");
        const std::string command = fmt::format(
            "cd '{0}' && XDG_DATA_HOME='{0}/home' {1} '{2}' {3} --report report.json >out 2>err",
            folder.string(), environment, program.string(), arguments);
        const int status = std::system(command.c_str());

        Result result{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                      Platform::Files::Read(folder / "out"), Platform::Files::Read(folder / "err")};
        if (Platform::Files::Exists(folder / "report.json")) {
            result.Report = Platform::ParseJson(Platform::Files::Read(folder / "report.json"));
        }
        return result;
    }

    /// The report of a run that must end well and log no error.
    Platform::Json PlayCleanly(const std::string& arguments,
                               const std::string& environment = "") const {
        Result result = Play(arguments, environment);
        EXPECT_EQ(result.Status, 0) << result.ErrorOutput;
        EXPECT_EQ(result.Report["errors"], 0) << "add --dev to see them: " << arguments;
        return result.Report;
    }

    TemporaryFolder Folder;
};

}  // namespace Tests
