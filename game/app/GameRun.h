#pragma once

#include <exception>
#include <optional>

#include "game/app/Devices.h"
#include "game/app/ErrorSummary.h"
#include "game/app/Options.h"
#include "game/app/RunReport.h"
#include "platform/core/Object.h"
#include "platform/scene/FrameLoop.h"

namespace QELM::Engine {
class QELMPlayer;
class UiManager;
}  // namespace QELM::Engine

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
    /// Ends the run when it was stopped from outside or ran out of time.
    void HearStop();
    void WatchBattle();
    void AnswerMessageBoard(Engine::UiManager& hud);
    /// Unless the HUD has already given the figures of how the battle ended.
    void RecordStandingStats();
    void StopBattle(const std::string& reason);
    /// Takes a demonstration from the launch through the home page into its level.
    void StartDemonstration();
    /// A demonstration draws its frames from a while after the end of the battle on, and counts
    /// them.
    void ShowTheEnd();
    /// Ends the run because the memory account is past its budget or an allocation failed.
    void FailForMemory();
    /// A battle of its own, with nobody to close it.
    bool IsUnwatched() const;
    bool IsOver() const;
    /// Whatever ended the run, and however short of memory it is: the failure is recorded, the
    /// report written and the end told.
    ExitStatus Close(bool outOfMemory, const std::exception_ptr& thrown) noexcept;
    /// Writes the report and tells how the run ended; whether the report, if asked for, was
    /// written.
    bool Finish();
    /// Empty once it is written, else why not. Short of memory, it is written bare.
    std::string WriteTheReport();
    /// The report's figures without its stats and lists, made with no memory taken.
    void WriteBareReport();
    /// When the end could not be told, for `why`: whatever of it still can be.
    ExitStatus FinishBare(const char* why) noexcept;
    /// The closing account, the failure or the outcome, and the picture.
    void TellHowItEnded();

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
    bool m_reportWritten = false;
    bool m_failureTold = false;
    /// Frame time while a battle ran, whatever its pace.
    double m_battleSeconds = 0;
    /// Frame time that the message on the board has been shown.
    double m_messageSeconds = 0;
    int m_framesShown = 0;
    bool m_demonstrationStarted = false;
    /// Frame time since the demonstration's battle ended.
    double m_endSeconds = 0;
    Platform::Handle<GameLaunch> m_launch;
    /// The battle whose failed load has been told of.
    Platform::Handle<const Engine::QELMPlayer> m_failureToldOf;
    /// Made by Play, so that a device that cannot be opened ends the run as any failure does.
    std::optional<Devices> m_devices;
    Platform::FrameHook m_watch;
    int m_endListener;
};

}  // namespace QELM::TarnWick
