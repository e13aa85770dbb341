#include "game/app/GameRun.h"

#include "engine/bridge/hud/UiManager.h"
#include "engine/bridge/player/QELMPlayer.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/spawning/SpawnSystem.h"
#include "game/app/BattleRecord.h"
#include "game/app/GameTypes.h"
#include "game/shell/kernel/GameLaunch.h"
#include "platform/core/MemoryAccount.h"
#include "platform/core/StopSignal.h"
#include "platform/core/Terminal.h"
#include "platform/core/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Template.h"
#include "platform/services/Application.h"

namespace QELM::TarnWick {
namespace {

using Engine::QELMPlayer;
using Platform::Time;

/// There may be no screen to wait for, so frames are held back even when the game sets no rate.
void WaitOutFrame(double secondsSpent) {
    constexpr int HighestRate = 240;
    const int rate = Platform::Application::TargetFrameRate;
    Time::Sleep(1.0 / (rate > 0 ? rate : HighestRate) - secondsSpent);
}

/// Does what the wave button does, when the first wave is waiting for it.
void CallFirstWave(Platform::Ecs::World& world) {
    if (world.GetExistingSystem<Engine::SpawnSystem>().Status() ==
        Engine::SpawnStatus::NotStarted) {
        world.GetExistingSystem<Engine::ActionSystem>().EnqueueStartWaves();
    }
}

/// The joined trigger script of the battle that is still loaded, if one is.
std::string_view BattleScript() {
    const QELMPlayer* player = QELMPlayer::Instance();
    if (!player || !player->World()) {
        return {};
    }
    return player->World()->GetExistingSystem<Engine::SharedDataSystem>().SharedData().ScriptData;
}

/// A battle that plays unwatched and has not ended after so long on its clock, paused time
/// included, never will: its waves wait for a call, or its message for a tap. The game's own time
/// will not do, since a script may scale it down to nothing.
constexpr double UnwatchedBattleSeconds = 3600;

/// How long autoplay reads a message before it answers it. The battle's clock stands while the
/// board shows, so this is frame time.
constexpr double MessageReadSeconds = 3;

/// A battle without the menus has no result page to go on to.
void ShowResultBanner(Engine::BattleEnding ending) {
    if (ending == Engine::BattleEnding::Victory) {
        Platform::InstantiateAsset("Assets/Menus/VictoryBanner.json");
    } else if (ending == Engine::BattleEnding::Defeat) {
        Platform::InstantiateAsset("Assets/Menus/DefeatBanner.json");
    }
}

/// The battle stays on screen as it was stopped, and the player can still leave it.
void ShowStoppedBanner() {
    Platform::InstantiateAsset("Assets/Menus/StoppedBanner.json");
}

}  // namespace

GameRun::GameRun(Options options)
    : m_options(std::move(options)),
      m_watch(Platform::Phase::World, [this] { WatchBattle(); }),
      m_endListener(Engine::UiManager::Reported.Add(
          [this](Engine::BattleEnding ending, const Engine::GameStats& stats) {
              RecordBattleEnd(ending, stats, m_report);
              if (m_options.Level && m_options.Settings.Display == Platform::DisplayMode::Window) {
                  ShowResultBanner(ending);
              }
          })) {}

GameRun::~GameRun() {
    Engine::UiManager::Reported.Remove(m_endListener);
}

ExitStatus GameRun::Play() {
    try {
        Start();
        while (!IsOver()) {
            RunFrame();
        }
    } catch (const std::bad_alloc&) {
        FailForMemory();
    } catch (const std::exception& error) {
        // The run cannot go on, and what it came to is still owed: the report, and the account.
        Fail(error.what());
    }
    if (m_failure.empty()) {
        m_failure = m_stopReason;
    }
    Finish();
    return m_failure.empty() ? ExitStatus::Ran : ExitStatus::Failed;
}

void GameRun::Start() {
    Platform::StopSignal::Watch();
    m_devices.emplace(m_options);
    if (m_options.IsDemonstration) {
        Platform::Terminal::Output(fmt::format(
            "There is no display, so {} will play itself off screen.", *m_options.Level));
    }
    RegisterGameTypes();
    if (m_options.Level && !m_devices->BakeFailures().empty()) {
        // Without its map the battle would wait for ever for creeps that have no lane.
        m_report.Outcome = Outcome::LoadFailed;
        m_failure = m_devices->BakeFailures().front();
    } else {
        OpenFirstScene();
    }
}

void GameRun::Fail(const std::string& reason) {
    m_failure = reason;
    if (m_report.FrameMs.empty()) {
        m_report.Outcome = Outcome::LoadFailed;
    }
}

void GameRun::OpenFirstScene() {
    if (!m_options.Level) {
        Platform::Scenes::LoadNow(m_options.Scene.empty() ? "Launch" : m_options.Scene);
        m_launch = Platform::SceneObject::FindComponent<GameLaunch>();
        return;
    }
    QELMPlayer::LevelSource source{.LevelName = *m_options.Level, .Level = *m_options.Level};
    source.HttpServerAddress = Platform::Settings::Value("LEVEL_SERVER");
    source.LoadLevelFromHttpServer = !source.HttpServerAddress.empty();
    // The loader refuses it, but only a development run prints its log.
    if (source.LoadLevelFromHttpServer && !m_options.Settings.Development) {
        Platform::Terminal::Error(
            "TARNWICK_LEVEL_SERVER is not used: a level is taken from a server only in a "
            "development run (--dev).");
    }
    source.DataContext = Engine::DataContext(Platform::Value::Record{
        {"Autoplay", m_options.Autoplay}, {"IsDev", m_options.Settings.Development}});
    QELMPlayer::OverridingLevelSource = std::move(source);
    Platform::Scenes::LoadNow(QELMPlayer::SceneName);
}

void GameRun::RunFrame() {
    const double start = Time::RealTime();
    if (!m_started) {
        m_started = start;
    }
    const int peakUnits = m_report.PeakUnits;
    m_battleRan = false;
    try {
        Platform::FrameLoop::RunFrame();
    } catch (const std::bad_alloc&) {
        FailForMemory();
    }
    const double seconds = Time::RealTime() - start;

    if (m_launch && !m_launch->Failure().empty()) {
        m_report.Outcome = Outcome::LoadFailed;
        m_failure = "The launch failed: " + m_launch->Failure();
    }
    if (const std::string_view signal = Platform::StopSignal::Received(); !signal.empty()) {
        // Ctrl-C in a window's terminal is one more way to close it; a run that checks a level
        // without one is cut short of its answer, and whoever runs it must not take it as one.
        std::string& line = m_options.Settings.Display == Platform::DisplayMode::Window
                                ? m_closedFromOutside
                                : m_failure;
        line = fmt::format("The run was stopped from outside ({}).", signal);
    }
    ++m_report.Frames;
    m_report.PeakDrawCalls =
        std::max(m_report.PeakDrawCalls, Platform::Graphics::Stats().DrawCalls);
    if (m_battleRan) {
        m_report.FrameMs.push_back(static_cast<float>(seconds * 1000));
    }
    if (m_options.IsDemonstration && m_report.PeakUnits > peakUnits) {
        Platform::Screen::SaveScreenshot(m_options.ScreenshotFile);
    }
    if (!m_options.Settings.FrameTime) {
        WaitOutFrame(seconds);
    }
    // The one place where the wall clock decides anything: it ends the run, and what the battle
    // computed up to here stands.
    if (IsUnwatched() && m_failure.empty() && m_report.Outcome == Outcome::Unfinished &&
        Time::RealTime() - *m_started >= m_options.TimeLimit) {
        m_failure = fmt::format(
            "The run has taken more than {} s of wall time, so the battle is given up "
            "(--time-limit "
            "sets another limit).",
            m_options.TimeLimit);
    }
}

void GameRun::WatchBattle() {
    const QELMPlayer* player = QELMPlayer::Instance();
    if (player && !player->World()) {
        m_report.Outcome = Outcome::Unfinished;
        m_report.Stats = nullptr;
    }
    if (player && player->LoadFailed() && m_options.Level) {
        m_report.Outcome = Outcome::LoadFailed;
        m_failure = player->LoadingStatus;
    }
    if (player && m_stopReason.empty() && !player->StopReason().empty()) {
        StopBattle(player->StopReason());
    }
    // A battle that runs stops itself, naming its culprit; anything else past the budget ends.
    const bool pastBudget = !Platform::Memory::Allows(0) || Platform::Memory::AllocationFailed();
    if (pastBudget && !(player && player->World()) && m_failure.empty() &&
        m_report.Outcome == Outcome::Unfinished && m_stopReason.empty()) {
        FailForMemory();
    }
    m_battleRan = player && player->World() && Platform::FrameLoop::HasWorld();
    if (m_battleRan) {
        RecordBattleFrame(*player->World(), m_report);
        if (m_options.Autoplay) {
            CallFirstWave(*player->World());
            if (Engine::UiManager* hud = player->Hud()) {
                AnswerMessageBoard(*hud);
            }
        }
        m_battleSeconds += Time::UnscaledDeltaTime();
        if (IsUnwatched() && m_report.Outcome == Outcome::Unfinished &&
            m_battleSeconds >= UnwatchedBattleSeconds) {
            m_failure = fmt::format("The battle has not ended after {} s, so it is given up.",
                                    UnwatchedBattleSeconds);
        }
    }
}

void GameRun::AnswerMessageBoard(Engine::UiManager& hud) {
    if (!hud.ShowsMessage()) {
        m_messageSeconds = 0;
        return;
    }
    m_messageSeconds += Time::UnscaledDeltaTime();
    if (m_messageSeconds >= MessageReadSeconds) {
        hud.AnswerMessage();
        m_messageSeconds = 0;
    }
}

void GameRun::RecordStandingStats() {
    const QELMPlayer* player = QELMPlayer::Instance();
    const Engine::UiManager* hud = player && player->World() ? player->Hud() : nullptr;
    if (m_report.Stats.is_null() && hud) {
        RecordStats(hud->CurrentStats(), m_report);
    }
}

void GameRun::StopBattle(const std::string& reason) {
    m_stopReason = reason;
    m_report.Outcome = Outcome::Unfinished;
    if (m_options.Settings.Display == Platform::DisplayMode::Window) {
        ShowStoppedBanner();
    }
}

bool GameRun::IsUnwatched() const {
    return m_options.Level && m_options.Settings.Display != Platform::DisplayMode::Window;
}

bool GameRun::IsOver() const {
    return !m_failure.empty() || !m_closedFromOutside.empty() ||
           Platform::FrameLoop::QuitRequested() || m_report.Frames == m_options.Frames ||
           (IsUnwatched() && (m_report.Outcome != Outcome::Unfinished || !m_stopReason.empty()));
}

void GameRun::FailForMemory() {
    const bool loading = m_options.Level && m_battleSeconds == 0;
    m_report.Outcome = loading ? Outcome::LoadFailed : Outcome::Unfinished;
    std::string what(Platform::Memory::FailedWhileMaking());
    // Past the budget between two labelled steps of the load, the level is still what was made.
    if (what.empty() && loading) {
        what = "while loading " + *m_options.Level;
    }
    m_failure = Platform::Memory::RefusalText(what);
}

void GameRun::Finish() {
    // Whatever the battle came to, it did not come to it with all that it asked for.
    if (Platform::Memory::AllocationFailed() && m_report.Outcome == Outcome::Victory) {
        FailForMemory();
    }
    Platform::Memory::NotePeak();
    RecordStandingStats();
    m_report.Errors = Platform::Log::ErrorCount();
    if (!m_options.ReportFile.empty()) {
        Platform::Files::Write(m_options.ReportFile, m_report.ToJson().dump(2) + "\n");
    }
    for (const std::string& line :
         m_errorSummary.Lines(m_options.Level.value_or(""), BattleScript())) {
        Platform::Terminal::Error(line);
    }
    if (!m_failure.empty()) {
        Platform::Terminal::Error("tarnwick: " + m_failure);
        return;
    }
    if (!m_closedFromOutside.empty()) {
        Platform::Terminal::Output(m_closedFromOutside);
    }
    if (m_options.Level) {
        Platform::Terminal::Output(fmt::format("{}: {} after {:.1f} s of battle.", *m_options.Level,
                                               m_report.OutcomeName(), m_report.GameSeconds));
    }
    if (m_options.IsDemonstration) {
        Platform::Terminal::Output(
            fmt::format("A picture of it is in {}.", m_options.ScreenshotFile));
    } else if (!m_options.ScreenshotFile.empty()) {
        Platform::Screen::SaveScreenshot(m_options.ScreenshotFile);
    }
}

}  // namespace QELM::TarnWick
