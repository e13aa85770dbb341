#pragma once

#include <optional>

#include "game/app/Devices.h"
#include "game/app/ErrorSummary.h"
#include "game/app/Options.h"
#include "game/app/RunReport.h"
#include "platform/core/Object.h"
#include "platform/scene/FrameLoop.h"

namespace QELM::Engine {
class UiManager;
}

namespace QELM::TarnWick {

class GameLaunch;

/// One run of the program: opens the first scene, runs frames until there is a reason to stop, and
/// leaves the picture and the report that were asked for.
class GameRun {
public:
    explicit GameRun(Options options);
    ~GameRun();

    /// Whatever ends the run, it leaves its report and its account of errors; what it cannot
    /// start or go on with is a failure.
    ExitStatus Play();

private:
    void Start();
    /// The run ends for `reason`; before any battle frame, its level did not load.
    void Fail(const std::string& reason);
    void OpenFirstScene();
    void RunFrame();
    void WatchBattle();
    void AnswerMessageBoard(Engine::UiManager& hud);
    /// Unless the HUD has already given the figures of how the battle ended.
    void RecordStandingStats();
    void StopBattle(const std::string& reason);
    /// Ends the run because the memory account is past its budget or an allocation failed.
    void FailForMemory();
    /// A battle of its own, with nobody to close it.
    bool IsUnwatched() const;
    bool IsOver() const;
    void Finish();

    /// First, so that the log keeps what it needs from the start.
    ErrorSummary m_errorSummary;
    Options m_options;
    RunReport m_report;
    std::string m_failure;
    /// Why the world stopped in the middle of the battle; in a window, the run goes on without it.
    std::string m_stopReason;
    /// The line that says a signal ended a game in a window: the player is done, as when the
    /// window is closed, and the run is no failure.
    std::string m_closedFromOutside;
    bool m_battleRan = false;
    /// Frame time while a battle ran, whatever its pace.
    double m_battleSeconds = 0;
    /// Wall time at the start of the first frame.
    std::optional<double> m_started;
    /// Frame time that the message on the board has been shown.
    double m_messageSeconds = 0;
    Platform::Handle<GameLaunch> m_launch;
    /// Made by Play, so that a device that cannot be opened ends the run as any failure does.
    std::optional<Devices> m_devices;
    Platform::FrameHook m_watch;
    int m_endListener;
};

}  // namespace QELM::TarnWick
