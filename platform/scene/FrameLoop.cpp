/*
 * Runs each frame as a fixed sequence of phases, doing the scene's own work in a phase before that
 * phase's hooks. The state is one Loop shared by all functions here. It holds hooks weakly, so a
 * hook leaves the loop when its FrameHook is destroyed, while permanent ones are owned by the loop
 * itself. Reset clears the scene's state but leaves hooks and reset functions registered.
 */
#include "platform/scene/FrameLoop.h"

#include <array>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/SceneLoader.h"

namespace Platform {
namespace {

// Relies on End being the last phase.
constexpr size_t PhaseCount = static_cast<size_t>(Phase::End) + 1;

using Work = std::function<void()>;

struct Loop {
    std::array<std::vector<std::weak_ptr<Work>>, PhaseCount> Hooks;
    std::vector<FrameHook> Permanent;
    std::vector<Work> OnReset;
    Work World;
    bool Quit = false;
};

// Created on first use, so that hooks can be added while other static objects are still being
// constructed.
Loop& TheLoop() {
    static Loop loop;
    return loop;
}

void RunSceneWork(Phase phase) {
    SceneGraph& graph = SceneGraph::Get();
    switch (phase) {
        case Phase::Start:
            Assets::Update();
            graph.StartNew();
            break;
        case Phase::Update: graph.Update(); break;
        case Phase::Tasks: graph.Tasks.ResumeAll(); break;
        case Phase::World:
            // A copy, since a system may take the world out of the loop.
            if (const Work world = TheLoop().World) {
                Log::Guard(world);
            }
            break;
        case Phase::LateUpdate: graph.LateUpdate(); break;
        case Phase::End:
            graph.DestroyDue();
            SceneLoader::Get().LoadQueued();
            // A second time, so that what falls due during the load is destroyed in this frame and
            // not the next.
            graph.DestroyDue();
            graph.FreeDestroyed();
            break;
        default: break;
    }
}

void RunHooks(std::vector<std::weak_ptr<Work>>& hooks) {
    // A hook may add others to this list. Indexing survives the vector's growth, and the fixed
    // count leaves newcomers for the next frame: of 3 hooks, one that adds a fourth still ends the
    // loop after 3.
    for (size_t i = 0, count = hooks.size(); i < count; ++i) {
        // The lock keeps the function alive while it runs, even if it destroys its own FrameHook.
        if (const auto work = hooks[i].lock()) {
            Log::Guard(*work);
        }
    }
    std::erase_if(hooks, [](const auto& hook) { return hook.expired(); });
}

void RunPhases() {
    for (size_t phase = 0; phase < PhaseCount; ++phase) {
        RunSceneWork(static_cast<Phase>(phase));
        RunHooks(TheLoop().Hooks[phase]);
    }
}

}  // namespace

FrameHook::FrameHook(Phase phase, Work work) : m_work(std::make_shared<Work>(std::move(work))) {
    TheLoop().Hooks[static_cast<size_t>(phase)].push_back(m_work);
}

void FrameLoop::RunFrame() {
    Time::BeginFrame();
    RunPhases();
}

void FrameLoop::RunFrame(float seconds) {
    Time::BeginFrame(seconds);
    RunPhases();
}

void FrameLoop::AddPermanent(Phase phase, Work work) {
    TheLoop().Permanent.emplace_back(phase, std::move(work));
}

void FrameLoop::SetWorld(Work update) {
    TheLoop().World = std::move(update);
}

bool FrameLoop::HasWorld() {
    return TheLoop().World != nullptr;
}

void FrameLoop::RequestQuit() {
    TheLoop().Quit = true;
}

bool FrameLoop::QuitRequested() {
    return TheLoop().Quit;
}

void FrameLoop::OnReset(Work forget) {
    TheLoop().OnReset.push_back(std::move(forget));
}

void FrameLoop::Reset() {
    // Objects go first, while the assets and other libraries' state still exist for their last
    // steps.
    SceneGraph::Get().Clear();
    SceneLoader::Get() = {};
    SetWorld(nullptr);
    TheLoop().Quit = false;
    // Goes through a copy, since a function may register another while it runs.
    for (const Work& forget : std::vector(TheLoop().OnReset)) {
        Log::Guard(forget);
    }
    Assets::Reset();
    Time::Reset();
}

}  // namespace Platform
