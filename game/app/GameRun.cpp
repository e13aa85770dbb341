#include "game/app/GameRun.h"

#include <array>

#include "engine/bridge/hud/UiManager.h"
#include "engine/bridge/player/QELMPlayer.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/spawning/SpawnSystem.h"
#include "game/app/BattleRecord.h"
#include "game/app/GameTypes.h"
#include "game/shell/kernel/GameLaunch.h"
#include "game/shell/services/VelmorManager.h"
#include "platform/core/Errors.h"
#include "platform/core/MemoryAccount.h"
#include "platform/core/StopSignal.h"
#include "platform/core/Terminal.h"
#include "platform/core/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Template.h"
#include "platform/services/Application.h"
#include "platform/services/folders/PrivateFolder.h"

namespace QELM::TarnWick {
namespace {

/// Writes the report into its folder, opened from the root as a folder is that nobody else could
/// swap: whoever may rename a folder on the way could otherwise put a link to one of theirs, or to
/// another of the player's, in its place between the look and the write.
void WriteReport(const Platform::Files::Path& file, std::string_view bytes) {
    const Platform::Files::Path folder = std::filesystem::absolute(file).parent_path();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    Platform::Files::Descriptor held;
    try {
        held = Platform::OpenWhereNoOneElseCanSwap(folder);
    } catch (const Platform::IoError& error) {
        throw Platform::IoError(fmt::format("Cannot write {}: {}", file.string(), error.what()));
    }
    Platform::Files::WriteIn(held.Get(), file, bytes);
}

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

/// Frame time that a demonstration lets pass undrawn once its battle has ended, for the result
/// page to come in and its stars to pop in one after the other.
constexpr double DemonstrationResultSeconds = 2;

/// How many frames a demonstration draws at the end: the first of them finds the result page
/// already laid out.
constexpr int DemonstrationEndFrames = 2;

/// Once the home page stands, plays the named campaign level as its card does, and with autoplay.
/// Answers nil while the menus are not yet there.
constexpr std::string_view PlayFromTheMenus = R"(
    local module = ...
    local scenes = SceneManager:GetInstance()
    if Host.Scenes.ActiveName ~= "Homepage" or not scenes.switch or not scenes.switch.IsDone then
        return nil
    end
    for _, level in ipairs(require("Player.Campaign").Levels()) do
        if level.module == module then
            SimulationManager:GetInstance().level = level
            local context = {IsDev = Host.Application.IsDevelopmentBuild, Autoplay = true}
            Host.SimulationManager.Instance:PlayLevel(level.module, level.nameKey, context)
            scenes:SwitchScene("LevelPlayer")
            return true
        end
    end
    error(module .. " is not one of the campaign's levels")
)";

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
    Platform::Memory::SetAsideTheReserve();
    // The handlers only note what ended the run: what they would make of it may need memory that
    // is not there, and a failure inside a handler would take the report with it.
    bool outOfMemory = false;
    std::exception_ptr thrown;
    try {
        Start();
        while (!IsOver()) {
            RunFrame();
        }
    } catch (const Platform::StopSignal::Stopped&) {
        // Heard below, as a stop between two frames is.
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    } catch (const std::exception&) {
        thrown = std::current_exception();
    }
    return Close(outOfMemory, thrown);
}

ExitStatus GameRun::Close(bool outOfMemory, const std::exception_ptr& thrown) noexcept {
    // What the run came to is still owed, the report and the account, when memory ran out on the
    // way: the reserve is for that.
    if (outOfMemory || Platform::Memory::AllocationFailed()) {
        Platform::Memory::GiveUpTheReserve();
    }
    try {
        if (outOfMemory) {
            FailForMemory();
        } else if (thrown) {
            // The run cannot go on, and what it came to is still owed.
            try {
                std::rethrow_exception(thrown);
            } catch (const std::exception& error) {
                Fail(error.what());
            }
        }
        HearStop();
        if (m_failure.empty()) {
            m_failure = m_stopReason;
        }
        const bool reported = Finish();
        return m_failure.empty() && reported ? ExitStatus::Ran : ExitStatus::Failed;
    } catch (const std::bad_alloc&) {
        return FinishBare("there was no memory left to make it");
    } catch (const std::exception& error) {
        return FinishBare(error.what());
    } catch (...) {
        // Nothing may leave a frame that cannot let it pass.
        return FinishBare("an error of no known kind");
    }
}

void GameRun::Start() {
    if (IsUnwatched()) {
        // From the start of the process, so that a slow listing or bake counts as well, and long
        // work hears of it and stops.
        Platform::StopSignal::SetDeadline(
            m_options.TimeLimit,
            fmt::format("The run has taken more than {} s of wall time, so the battle is given up "
                        "(--time-limit sets another limit).",
                        m_options.TimeLimit));
    }
    Platform::StopSignal::ThrowIfRequested();
    m_devices.emplace(m_options);
    Platform::StopSignal::ThrowIfRequested();
    if (m_options.IsDemonstration) {
        Platform::Terminal::Output(fmt::format(
            "There is no display, so {} will play itself off screen.", *m_options.Level));
        // Its picture is of the end, so nothing before that need be drawn.
        Platform::Screen::HoldFrames(true);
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
    // A demonstration goes through the menus, as a player does, so that its battle ends on the
    // menus' result page.
    if (!m_options.Level || m_options.IsDemonstration) {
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
    ++m_report.Frames;
    m_report.PeakDrawCalls =
        std::max(m_report.PeakDrawCalls, Platform::Graphics::Stats().DrawCalls);
    if (m_battleRan) {
        m_report.FrameMs.push_back(static_cast<float>(seconds * 1000));
    }
    if (m_options.IsDemonstration) {
        StartDemonstration();
        ShowTheEnd();
    }
    if (!m_options.Settings.FrameTime) {
        WaitOutFrame(seconds);
    }
    HearStop();
}

void GameRun::HearStop() {
    if (!Platform::StopSignal::Received().empty()) {
        // Ctrl-C in a window's terminal is one more way to close it; a run that checks a level
        // without one is cut short of its answer, and whoever runs it must not take it as one.
        std::string& line = m_options.Settings.Display == Platform::DisplayMode::Window
                                ? m_closedFromOutside
                                : m_failure;
        line = Platform::StopSignal::Reason();
        return;
    }
    // The one place where the wall clock decides anything: it ends the run, and what the battle
    // computed up to here stands. A load that it cut short failed for it, whatever it said.
    const bool ended = m_report.Outcome == Outcome::Victory || m_report.Outcome == Outcome::Defeat;
    if (IsUnwatched() && !ended && Platform::StopSignal::DeadlinePassed() &&
        (m_failure.empty() || m_report.Outcome == Outcome::LoadFailed)) {
        m_failure = Platform::StopSignal::Reason();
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
    } else if (player && player->LoadFailed() && m_failureToldOf.Get() != player) {
        // The menus go on, and whoever started them from a terminal hears why now, not when the
        // game closes; a development run has printed the log's line already.
        m_failureToldOf = player;
        if (!m_options.Settings.Development) {
            Platform::Terminal::Error("tarnwick: " + player->LoadingStatus);
        }
    }
    if (player && m_stopReason.empty() && !player->StopReason().empty()) {
        StopBattle(player->StopReason());
    }
    // What the account gave back goes back to the system, and the process's resident memory is
    // held to its ceiling as the account is to the budget.
    Platform::Memory::WatchResident();
    // A battle that runs stops itself, naming its culprit; anything else past the budget ends.
    const bool pastBudget = !Platform::Memory::Allows(0) || Platform::Memory::AllocationFailed() ||
                            Platform::Memory::ResidentPastCeiling();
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

void GameRun::StartDemonstration() {
    if (m_demonstrationStarted) {
        return;
    }
    if (m_launch) {
        m_launch->Continue();
    }
    const VelmorManager* menus = VelmorManager::Instance();
    if (menus && menus->LuaEnv() &&
        menus->LuaEnv()->Compile(PlayFromTheMenus, "demonstration")(*m_options.Level)) {
        m_demonstrationStarted = true;
    }
}

void GameRun::ShowTheEnd() {
    if (!Platform::Screen::FramesHeld()) {
        ++m_framesShown;
    } else if (m_report.Outcome != Outcome::Unfinished || !m_stopReason.empty()) {
        m_endSeconds += Time::UnscaledDeltaTime();
        if (m_endSeconds >= DemonstrationResultSeconds || !m_stopReason.empty()) {
            Platform::Screen::HoldFrames(false);
        }
    }
}

bool GameRun::IsUnwatched() const {
    return m_options.Level && m_options.Settings.Display != Platform::DisplayMode::Window;
}

bool GameRun::IsOver() const {
    return !m_failure.empty() || !m_closedFromOutside.empty() ||
           Platform::FrameLoop::QuitRequested() || m_report.Frames == m_options.Frames ||
           (IsUnwatched() && (m_report.Outcome != Outcome::Unfinished || !m_stopReason.empty()) &&
            (!m_options.IsDemonstration || m_framesShown >= DemonstrationEndFrames));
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

bool GameRun::Finish() {
    // Whatever the battle came to, it did not come to it with all that it asked for.
    if (Platform::Memory::AllocationFailed() && m_report.Outcome == Outcome::Victory) {
        FailForMemory();
    }
    Platform::Memory::NotePeak();
    RecordStandingStats();
    m_report.Errors = Platform::Log::ErrorCount();
    const std::string unreported = m_options.ReportFile.empty() ? "" : WriteTheReport();
    TellHowItEnded();
    // Last, so that what the run came to is told all the same.
    if (!unreported.empty()) {
        Platform::Terminal::Error("tarnwick: The report is not written: " + unreported);
    }
    return unreported.empty();
}

std::string GameRun::WriteTheReport() {
    try {
        WriteReport(m_options.ReportFile, m_report.ToJson().dump(2) + "\n");
        m_reportWritten = true;
        return {};
    } catch (const std::bad_alloc&) {
        // Its figures need no memory to be written, only its stats and lists do.
    } catch (const std::exception& error) {
        return error.what();
    }
    try {
        WriteBareReport();
        return {};
    } catch (const std::exception& error) {
        return error.what();
    }
}

void GameRun::WriteBareReport() {
    // Made in place, as there may be no memory to make it in.
    std::array<char, 512> text{};
    const auto written = fmt::format_to_n(
        text.data(), text.size(),
        "{{\n  \"outcome\": \"{}\",\n  \"frames\": {},\n  \"gameSeconds\": {},\n  \"peakUnits\": "
        "{},\n  \"errors\": {},\n  \"stateHash\": \"{:016x}\"\n}}\n",
        m_report.OutcomeName(), m_report.Frames, m_report.GameSeconds, m_report.PeakUnits,
        m_report.Errors, m_report.StateHash);
    WriteReport(m_options.ReportFile, std::string_view(text.data(), written.out));
    m_reportWritten = true;
}

ExitStatus GameRun::FinishBare(const char* why) noexcept {
    Platform::Memory::GiveUpTheReserve();
    if (!m_options.ReportFile.empty() && !m_reportWritten) {
        try {
            WriteBareReport();
        } catch (const std::exception&) {
            // The lines below are all that can be said.
        }
    }
    try {
        if (!m_failure.empty() && !m_failureTold) {
            Platform::Terminal::Error("tarnwick: " + m_failure);
        }
        Platform::Terminal::Error(
            fmt::format("tarnwick: The run has ended without all of its account: {}.", why));
    } catch (const std::exception&) {
        // There is no one left to tell.
    }
    return ExitStatus::Failed;
}

void GameRun::TellHowItEnded() {
    try {
        for (const std::string& line :
             m_errorSummary.Lines(m_options.Level.value_or(""), BattleScript())) {
            Platform::Terminal::Error(line);
        }
    } catch (const std::bad_alloc&) {
        // It reads the level's files again to say where to look, and the failure still is told.
        Platform::Terminal::Error(
            "tarnwick: The account of the run's errors is not given: there was no memory left to "
            "make it.");
    }
    if (!m_failure.empty()) {
        Platform::Terminal::Error("tarnwick: " + m_failure);
        m_failureTold = true;
        return;
    }
    if (!m_closedFromOutside.empty()) {
        Platform::Terminal::Output(m_closedFromOutside);
    }
    if (m_options.Level) {
        Platform::Terminal::Output(fmt::format("{}: {} after {:.1f} s of battle.", *m_options.Level,
                                               m_report.OutcomeName(), m_report.GameSeconds));
    }
    if (!m_options.ScreenshotFile.empty()) {
        Platform::Screen::SaveScreenshot(m_options.ScreenshotFile);
    }
    if (m_options.IsDemonstration) {
        Platform::Terminal::Output(
            fmt::format("A picture of it is in {}.", m_options.ScreenshotFile));
    }
}

}  // namespace QELM::TarnWick
