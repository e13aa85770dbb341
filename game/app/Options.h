#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/core/Settings.h"

namespace QELM::TarnWick {

enum class ExitStatus { Ran, Failed, BadOptions };

/// The command line. An empty text means that the option was not given.
struct Options {
    Platform::Settings Settings;
    std::optional<std::string> Level;
    std::string Scene;
    std::string AssetFolder;
    std::optional<int> Frames;
    bool Autoplay = false;
    std::string InputFile;
    std::string ScreenshotFile;
    std::string ReportFile;
    /// Seconds of wall time from the start of the process after which a battle that nobody watches
    /// is given up, however far its own clock has come or its load is: a script can make each frame
    /// slow, and a check waits for the run to end.
    /// The sample battles take a minute or two even on an emulated processor.
    double TimeLimit = 600;

    /// Started bare on a machine with no display: the level is played through the menus, and the
    /// picture is of their result page.
    bool IsDemonstration = false;
};

/// Gives an exit status when there is nothing to run, after printing the help or the mistake.
std::variant<Options, ExitStatus> ParseOptions(int argc, char** argv);

}  // namespace QELM::TarnWick
