/*
 * Advances the battle's clock once per update, from real frame time that is first scaled and then
 * capped.
 */
#include "engine/simulation/core/InputSystem.h"

#include <algorithm>

#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/core/Keys.h"
#include "platform/core/Time.h"

namespace QELM::Engine {

void InputSystem::Cheater::Update(PlayerData& players) const {
    if (Input::WentDown(Key::KeypadPlus) || Input::WentDown(Key::Equals)) {
        players.DefaultPlayerInfo().Gold += IsShiftHeld() ? 1000 : 100;
    }
}

InputSystem::InputSystem() : ComponentSystemWithInitializer({.After = {"SharedDataSystem"}}) {}

int InputSystem::GetTimeInMilliseconds() const {
    return Platform::FloorToInt(m_gameTime * 1000);
}

void InputSystem::InitializeCrossReferences() {
    Fetch(m_sharedDataSystem);
}

void InputSystem::OnUpdate() {
    const float frameSeconds = Platform::Time::DeltaTime();
    m_fpsTracker.Update(frameSeconds);
    m_cheater.Update(m_sharedDataSystem->SharedData().PlayerData);
    // Comes before TimeScale is read, so that changes asked for since the last update count in
    // this frame.
    m_timeScaleManager.Update();
    // At double speed, a frame of 0.05 seconds becomes 0.1 and is cut to 0.0625.
    m_deltaTime = std::min(LongestFrame, frameSeconds * TimeScale());
    m_gameTime += m_deltaTime;
}

}  // namespace QELM::Engine
