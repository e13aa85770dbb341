#pragma once

#include <optional>

#include "game/app/Devices.h"
#include "game/app/ErrorSummary.h"
#include "game/app/Options.h"
#include "game/app/RunReport.h"
#include "platform/core/Object.h"
#include "platform/scene/FrameLoop.h"

namespace QELM::TarnWick {

class GameLaunch;

/// One run of the program: opens the first scene, runs frames until there is a reason to stop, and
/// leaves the picture and the report that were asked for.
class GameRun {
public:
    explicit GameRun(Options options);
    ~GameRun();

    /// Throws when the launch fails.
    ExitStatus Play();

private:
    /// The frame after which the run stops: --frames, or for a battle that nobody watches, an
    /// hour's worth of frames, so that it stops even when the battle cannot end.
    static std::optional<int> FrameLimit(const Options& options);

    void OpenFirstScene();
    void RunFrame();
    void WatchBattle();
    bool IsOver() const;
    void Finish();

    /// First, so that the log keeps what it needs from the start.
    ErrorSummary m_errorSummary;
    Options m_options;
    std::optional<int> m_frameLimit;
    RunReport m_report;
    std::string m_failure;
    bool m_battleRan = false;
    Platform::Handle<GameLaunch> m_launch;
    Devices m_devices;
    Platform::FrameHook m_watch;
    int m_endListener;
};

}  // namespace QELM::TarnWick
