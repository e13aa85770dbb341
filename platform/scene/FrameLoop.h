#pragma once

#include <functional>
#include <memory>

namespace Platform {

/// The parts of a frame, in order. Within one, the scene's own work comes before the hooks.
enum class Phase {
    /// Devices are read.
    Input,
    /// Asset requests complete, and new components start.
    Start,
    /// Widgets get their pointer and key events.
    UiEvents,
    /// Components update.
    Update,
    Tweens,
    /// Step-wise tasks resume.
    Tasks,
    /// The installed world runs its systems.
    World,
    /// Components update late.
    LateUpdate,
    /// Particles, trails and sounds advance.
    Effects,
    Layout,
    Render,
    /// Objects are destroyed and scenes change.
    End,
};

/// Keeps a function in the frame loop for as long as it lives.
class [[nodiscard]] FrameHook {
public:
    FrameHook() = default;
    FrameHook(Phase phase, std::function<void()> work);
    FrameHook(FrameHook&&) = default;
    FrameHook& operator=(FrameHook&&) = default;

private:
    std::shared_ptr<std::function<void()>> m_work;
};

/// Runs frames. What a hook, component, task or world throws is logged, and the frame goes on.
namespace FrameLoop {

/// One frame, as long as `Time::BeginFrame` makes it.
void RunFrame();
void RunFrame(float seconds);

/// Hooks in for the rest of the process, resets included: for a library's own machinery. Within a
/// phase, hooks run in the order in which they came.
void AddPermanent(Phase phase, std::function<void()> work);

/// The function that updates the world; an empty one takes the world out.
void SetWorld(std::function<void()> update);
bool HasWorld();

/// Whoever runs the frames stops after this one.
void RequestQuit();
bool QuitRequested();

/// For a library with state of its own: `forget` runs at every Reset, once the objects are gone.
void OnReset(std::function<void()> forget);

/// Destroys every object, kept ones too, and forgets tasks, templates, assets, the world and the
/// time. For the end of a run, and between tests.
void Reset();

}  // namespace FrameLoop
}  // namespace Platform
