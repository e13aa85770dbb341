/*
 * Drives the launch screen from waking to the hand-over. OnStart runs a task that creates and
 * initialises the kernel, whose reports move the bar, then shows the tap prompt and gives Lua two
 * functions. Through the first Lua gets the start page, which stays null until a tap sets
 * m_starting; through the second it ends the screen. A tap counts only once m_loaded is set, so
 * taps during loading are dropped.
 */
#include "game/shell/kernel/GameLaunch.h"

#include <cmath>

#include "engine/common/EventLogger.h"
#include "engine/common/VexaUtil.h"
#include "game/shell/kernel/GameKernel.h"
#include "game/shell/services/VelmorManager.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/services/Localization.h"
#include "platform/tween/TransformTweens.h"

namespace QELM::TarnWick {
namespace {

namespace Input = Platform::Input;
namespace Tweens = Platform::Tweens;
using Engine::EventLogger;

constexpr const char* LoadingLayerPath = "UIRoot/LoadingLayer";
// Shared by the prompt's growth, the delay before its pulse and each swing of the pulse, so the
// pulse begins as the growth ends.
constexpr float PromptSeconds = 0.5f;

}  // namespace

void GameLaunch::Describe(FieldTable<GameLaunch>& table) {
    table.Field("LoadingBarFill", &GameLaunch::LoadingBarFill)
        .Field("LoadingText", &GameLaunch::LoadingText)
        .Field("VersionText", &GameLaunch::VersionText)
        .Field("TapToContinueText", &GameLaunch::TapToContinueText)
        .Field("StartPage", &GameLaunch::StartPage)
        .Field("LoadingBar", &GameLaunch::LoadingBar)
        .Method("SetLoadingProgress", &GameLaunch::SetLoadingProgress)
        .Method("StartLoadingPage", &GameLaunch::StartLoadingPage)
        .Method("AfterLoadingPage", &GameLaunch::AfterLoadingPage);
}

void GameLaunch::OnWake() {
    Log::SetEnabled(Platform::IsDevelopmentBuild());
    VexaUtil::LogTiming("GameLaunch awake");
    TapToContinueText->Owner().SetActive(false);
    VersionText->SetText(Platform::Application::Version);
    SetLoadingProgress(0);
}

void GameLaunch::OnStart() {
    StartTask(Launch());
}

Task GameLaunch::Launch() {
    try {
        VexaUtil::LogTiming("GameLaunch start");
        EventLogger::Init();
        VexaUtil::LogTiming("Before game kernel create");
        GameKernel& kernel = GameKernel::Create();
        VexaUtil::LogTiming("After game kernel create");
        Task initialization = kernel.Initialize([this](float done) { SetLoadingProgress(done); });
        co_await std::move(initialization);
        // Fills the bar whatever the kernel reported last. The wait for the next frame gives the
        // full bar a chance to be drawn before CompleteLoading hides it.
        SetLoadingProgress(1);
        co_await Platform::NextFrame();
        CompleteLoading();
    } catch (const std::exception& error) {
        // Kept for Failure(), then thrown on so that the task fails too. An error before
        // CompleteLoading leaves m_loaded false, so taps go on doing nothing.
        m_failure = error.what();
        throw;
    }
}

void GameLaunch::SetLoadingProgress(float progress) {
    LoadingBarFill->SetFillAmount(progress);
    // Rounds up, so 0.421 shows as 43% and the first progress above 0 already shows as 1%.
    LoadingText->SetText(fmt::format("Loading {:.0f}%", std::ceil(progress * 100)));
    VexaUtil::LogTiming("Loading progress is {}", progress);
}

void GameLaunch::CompleteLoading() {
    EventLogger::LogEvent("Launch Scene Loaded", "");
    m_loaded = true;
    LoadingBar->SetActive(false);
    ShowPrompt();
    // Both objects have to outlast a change of scene, since they are needed until AfterLoadingPage
    // destroys them.
    Owner().KeepAcrossScenes();
    StartPage->KeepAcrossScenes();

    VexaUtil::LogTiming("Load completed. Enter lua.");
    // Lua may keep both functions for longer than this component lives.
    const Handle<GameLaunch> self = this;
    VelmorManager::Required().LaunchLuaEntry(
        [self] { return self ? self->StartLoadingPage() : nullptr; },
        [self](SceneObject* page) { self->AfterLoadingPage(page); });
    VexaUtil::LogTiming("After launch lua entry");
}

void GameLaunch::ShowPrompt() {
    TapToContinueText->SetText(Platform::Localization::Translate(TapToContinueTextKey));
    TapToContinueText->Owner().SetActive(true);
    Transform& prompt = TapToContinueText->GetTransform();
    prompt.SetLocalScale({0, 0, 0});
    Tweens::Scale(prompt, {1.1f, 1.1f, 1}, PromptSeconds);
    // Waits out the growth to 1.1, then swings between that size and 1 until HidePrompt kills it.
    Tweens::Scale(prompt, {1, 1, 1}, PromptSeconds)
        .SetDelay(PromptSeconds)
        .SetLoops(Platform::LoopForever, Platform::LoopType::Yoyo);
}

void GameLaunch::HidePrompt() {
    Transform& prompt = TapToContinueText->GetTransform();
    // The pulse loops forever and would go on setting the scale against the shrinking, so it has
    // to end first.
    Tweens::Kill(prompt);
    Tweens::Scale(prompt, {0, 0, 0}, PromptSeconds);
}

void GameLaunch::OnUpdate() {
    // A finger held down is seen again in each frame; m_starting lets only the first of these
    // calls through.
    if (Input::WentDown(Platform::MouseButton::Left) || !Input::Touches().empty()) {
        Continue();
    }
}

void GameLaunch::Continue() {
    if (m_loaded && !m_starting) {
        EventLogger::LogEvent("Tap To Continue", "");
        m_starting = true;
        HidePrompt();
    }
}

SceneObject* GameLaunch::StartLoadingPage() const {
    return m_starting ? StartPage.Get() : nullptr;
}

void GameLaunch::AfterLoadingPage(SceneObject* loadingPage) {
    // Both checks come before anything is moved or destroyed, so a failure here leaves the launch
    // screen standing.
    const SceneObject* layer = SceneObject::Find(LoadingLayerPath);
    if (!layer) {
        throw Platform::NullReferenceError(fmt::format("There is no \"{}\"", LoadingLayerPath));
    }
    if (!loadingPage) {
        throw Platform::NullReferenceError("There is no page to put on the loading layer");
    }
    loadingPage->GetTransform().SetParent(&layer->GetTransform());
    Platform::Destroy(Owner());
    Platform::Destroy(StartPage.Get());
}

}  // namespace QELM::TarnWick
