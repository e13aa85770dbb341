#include "game/app/GameRun.h"

#include <cmath>

#include "engine/bridge/hud/UiManager.h"
#include "engine/bridge/player/QELMPlayer.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/spawning/SpawnSystem.h"
#include "game/app/BattleRecord.h"
#include "game/app/GameTypes.h"
#include "game/shell/kernel/GameLaunch.h"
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

/// A battle that nobody watches and that cannot end, such as one whose waves were lost with a
/// dropped file, would otherwise run for ever and never print its account of errors. An hour of
/// play is far beyond any level's length.
constexpr double UnwatchedBattleSeconds = 3600;
constexpr float AssumedFrameTime = 1.0f / 60;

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

/// A battle without the menus has no result page to go on to.
void ShowResultBanner(Engine::BattleEnding ending) {
    if (ending == Engine::BattleEnding::Victory) {
        Platform::InstantiateAsset("Assets/Menus/VictoryBanner.json");
    } else if (ending == Engine::BattleEnding::Defeat) {
        Platform::InstantiateAsset("Assets/Menus/DefeatBanner.json");
    }
}

}  // namespace

GameRun::GameRun(Options options)
    : m_options(std::move(options)),
      m_frameLimit(FrameLimit(m_options)),
      m_devices(m_options),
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
    if (m_options.IsDemonstration) {
        fmt::print("There is no display, so {} will play itself off screen.\n", *m_options.Level);
        std::fflush(stdout);
    }
    RegisterGameTypes();
    if (m_options.Level && !m_devices.BakeFailures().empty()) {
        // Without its map the battle would wait for ever for creeps that have no lane.
        m_report.Outcome = Outcome::LoadFailed;
        m_failure = m_devices.BakeFailures().front();
    } else {
        OpenFirstScene();
    }
    while (!IsOver()) {
        RunFrame();
    }
    Finish();
    return m_failure.empty() ? ExitStatus::Ran : ExitStatus::Failed;
}

std::optional<int> GameRun::FrameLimit(const Options& options) {
    if (options.Frames || !options.Level ||
        options.Settings.Display == Platform::DisplayMode::Window) {
        return options.Frames;
    }
    const float frameTime = options.Settings.FrameTime.value_or(AssumedFrameTime);
    return static_cast<int>(std::ceil(UnwatchedBattleSeconds / frameTime));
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
        fmt::print(stderr,
                   "TARNWICK_LEVEL_SERVER is not used: a level is taken from a server only "
                   "in a development run (--dev).\n");
    }
    source.DataContext = Engine::DataContext(Platform::Value::Record{
        {"Autoplay", m_options.Autoplay}, {"IsDev", m_options.Settings.Development}});
    QELMPlayer::OverridingLevelSource = std::move(source);
    Platform::Scenes::LoadNow(QELMPlayer::SceneName);
}

void GameRun::RunFrame() {
    const double start = Time::RealTime();
    const int peakUnits = m_report.PeakUnits;
    m_battleRan = false;
    Platform::FrameLoop::RunFrame();
    const double seconds = Time::RealTime() - start;

    if (m_launch && !m_launch->Failure().empty()) {
        m_report.Outcome = Outcome::LoadFailed;
        m_failure = "The launch failed: " + m_launch->Failure();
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
    m_battleRan = player && player->World() && Platform::FrameLoop::HasWorld();
    if (m_battleRan) {
        RecordBattleFrame(*player->World(), m_report);
        if (m_options.Autoplay) {
            CallFirstWave(*player->World());
        }
    }
}

bool GameRun::IsOver() const {
    const bool unwatched =
        m_options.Level && m_options.Settings.Display != Platform::DisplayMode::Window;
    return !m_failure.empty() || Platform::FrameLoop::QuitRequested() ||
           m_report.Frames == m_frameLimit ||
           (unwatched && m_report.Outcome != Outcome::Unfinished);
}

void GameRun::Finish() {
    m_report.Errors = Platform::Log::ErrorCount();
    if (!m_options.ReportFile.empty()) {
        Platform::Files::Write(m_options.ReportFile, m_report.ToJson().dump(2) + "\n");
    }
    std::fputs(m_errorSummary.Text(m_options.Level.value_or(""), BattleScript()).c_str(), stderr);
    if (!m_failure.empty()) {
        fmt::print(stderr, "tarnwick: {}\n", m_failure);
        return;
    }
    if (m_report.Frames == m_frameLimit && !m_options.Frames &&
        m_report.Outcome == Outcome::Unfinished) {
        fmt::print(
            stderr,
            "tarnwick: the battle had not ended after {} frames, an hour of play, so the run "
            "stopped there; --frames sets another limit.\n",
            *m_frameLimit);
    }
    if (m_options.Level) {
        fmt::print("{}: {} after {:.1f} s of battle.\n", *m_options.Level, m_report.OutcomeName(),
                   m_report.GameSeconds);
    }
    if (m_options.IsDemonstration) {
        fmt::print("A picture of it is in {}.\n", m_options.ScreenshotFile);
    } else if (!m_options.ScreenshotFile.empty()) {
        Platform::Screen::SaveScreenshot(m_options.ScreenshotFile);
    }
}

}  // namespace QELM::TarnWick
