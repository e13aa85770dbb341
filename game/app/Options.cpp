/*
 * Turns the command line into an Options value, or into an exit status when there is nothing to
 * run. A bare start with no display skips parsing and gets a fixed set of options. Otherwise CLI11
 * writes most values straight into the result through references, and the display name is
 * translated once parsing has succeeded. Help and mistakes both arrive as exceptions and are told
 * apart by exit code.
 */
#include "game/app/Options.h"

#include <CLI/CLI.hpp>

#include "engine/bridge/player/QELMPlayer.h"
#include "platform/core/Terminal.h"
#include "platform/render/Screen.h"

namespace QELM::TarnWick {
namespace {

using Platform::DisplayMode;

Options Demonstration() {
    // Designated initializers must follow the order of the fields in Options. Fields left out keep
    // their defaults, so the time limit stays at 600 seconds. At 0.05 a frame, 20 frames make one
    // second of game time.
    return {.Settings = {.Display = DisplayMode::Offscreen, .FrameTime = 0.05f},
            .Level = Engine::QELMPlayer::DefaultLevel,
            .Autoplay = true,
            .ScreenshotFile = "tarnwick.png",
            .IsDemonstration = true};
}

// As a CLI11 validator it returns an empty text to accept and a message to refuse. Text that does
// not start with a number reads as 0 and is refused, as is 1.5; 0.05 passes.
std::string CheckFrameTime(const std::string& text) {
    const float seconds = std::strtof(text.c_str(), nullptr);
    return seconds > 0 && seconds <= 1 ? "" : "a frame lasts more than 0 and at most 1 second";
}

}  // namespace

std::variant<Options, ExitStatus> ParseOptions(int argc, char** argv) {
    // Any argument at all, even --dev alone, rules the demonstration out.
    if (argc <= 1 && !Platform::Screen::HasDisplay()) {
        return Demonstration();
    }

    const std::map<std::string, DisplayMode> displays = {{"window", DisplayMode::Window},
                                                         {"offscreen", DisplayMode::Offscreen},
                                                         {"none", DisplayMode::None}};
    // Declared before the parser, which keeps references to these fields and writes into them
    // during parse.
    Options options;
    std::string display = "window";
    CLI::App app(
        "Tarnwick, a tower-defence game. With no options it starts at the menu; on a machine with "
        "no display it plays the first level by itself instead, as fast as it can, prints how the "
        "battle ended and saves a picture of the result in tarnwick.png.");
    auto* level = app.add_option("--level", options.Level, "Go straight into this level's battle")
                      ->type_name("NAME");
    app.add_option("--assets", options.AssetFolder,
                   "Search this folder before assets/ for a level's content (and, with --dev, "
                   "for the game's code too), and bake the maps in it first")
        ->check(CLI::ExistingDirectory);
    app.add_option("--display", display, "Where to draw; none needs no graphics or sound device")
        ->check(CLI::IsMember(displays));
    app.add_option("--frame-time", options.Settings.FrameTime,
                   "Make every frame this long, without waiting: the run then repeats exactly")
        ->type_name("SECONDS")
        ->check(CheckFrameTime);
    app.add_option("--frames", options.Frames, "Stop after this many frames")
        ->type_name("N")
        ->check(CLI::Range(1, INT_MAX).description(""));
    app.add_flag("--autoplay", options.Autoplay, "Let the level's script play the battle")
        ->needs(level);
    app.add_option("--input", options.InputFile, "Pointer and key events by frame, as JSON")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", options.ScreenshotFile, "Save the last frame as a PNG file")
        ->type_name("FILE");
    app.add_option("--report", options.ReportFile, "Write the outcome and figures as JSON")
        ->type_name("FILE");
    // The default is captured for the help text here, so it must already be set in the field.
    app.add_option("--time-limit", options.TimeLimit,
                   "Without a window, give the battle of --level up after this many seconds of "
                   "wall time")
        ->type_name("SECONDS")
        ->capture_default_str()
        ->check(CLI::PositiveNumber.description(""));
    auto* dev = app.add_flag("--dev", options.Settings.Development,
                             "Behave as a development build: log lines, checks, developer tools");
    app.add_option("--scene", options.Scene, "Open this scene, such as a developer tool's")
        ->type_name("NAME")
        ->needs(dev)
        ->excludes(level);

    try {
        app.parse(argc, argv);
        // The lookup cannot miss: the default is a key of the map, and IsMember has refused any
        // other name.
        options.Settings.Display = displays.at(display);
        // This rule joins two options, so it waits until both are parsed. Throwing CLI11's own
        // error type sends it through the handler below, ending in BadOptions like any other
        // mistake.
        if (display == "none" && !options.ScreenshotFile.empty()) {
            throw CLI::ValidationError("--screenshot", "--display none draws nothing");
        }
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            // --help: only the options' own descriptions, written by us.
            app.exit(error);
            return ExitStatus::Ran;
        }
        // The message may quote the value given, and that can be anything: a pack's folder name,
        // or bytes that a terminal takes as commands.
        Platform::Terminal::Error(error.what());
        Platform::Terminal::Error("Run with --help for more information.");
        return ExitStatus::BadOptions;
    }
    return options;
}

}  // namespace QELM::TarnWick
