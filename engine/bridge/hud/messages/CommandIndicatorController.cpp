/*
 * Plays a mark at the commanded spot, taking it from a pool to which it returns when its time is
 * up or Hide is called. A null m_indicator means that there is no mark, and both Hide and Update
 * then do nothing. The time runs only through Update, which takes off one frame's time per call.
 */
#include "engine/bridge/hud/messages/CommandIndicatorController.h"

#include "animation/models/GpuAnimationManager.h"
#include "engine/bridge/hud/HudParts.h"
#include "engine/bridge/hud/UiManager.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/core/InputSystem.h"

namespace QELM::Engine {

CommandIndicatorController::CommandIndicatorController(const UiManager& manager,
                                                       Animation& prototype)
    : m_manager(manager), m_prototype(prototype), m_pool(prototype.Owner()) {}

void CommandIndicatorController::Show(const Vector3& position) {
    // A mark still playing is reused, so a second command takes nothing more from the pool.
    if (m_indicator) {
        m_indicator->Stop();
    } else {
        const auto* shared = m_manager.GetSystem<SharedDataSystem>();
        // Without the shared data or its model manager, the mark is allocated with a null parent.
        const auto* models = shared ? shared->GpuAnimationManager() : nullptr;
        m_indicator =
            PartOf<Animation>(m_pool.Allocate(models ? &models->GetTransform() : nullptr));
    }
    SetShown(*m_indicator, true);
    m_indicator->GetTransform().SetPosition(position);
    Restart();
}

void CommandIndicatorController::Restart() {
    m_remainingTime = m_prototype->TotalTime;
    m_indicator->Play();
}

void CommandIndicatorController::Hide() {
    if (m_indicator) {
        m_indicator->Stop();
        m_pool.Deallocate(m_indicator->Owner());
        m_indicator = nullptr;
    }
}

void CommandIndicatorController::Update() {
    if (!m_indicator) {
        return;
    }
    m_remainingTime -= m_manager.GetSystem<InputSystem>()->DeltaTime();
    if (m_remainingTime > 0) {
        return;
    }
    // The flag is read only when a run ends, so turning it off lets the current run finish.
    if (m_loop) {
        m_indicator->Stop();
        Restart();
    } else {
        Hide();
    }
}

}  // namespace QELM::Engine
