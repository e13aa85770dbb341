#pragma once

#include "animation/effects/GeneralMiscAnimation.h"
#include "engine/bridge/hud/GameObjectPool.h"
#include "engine/common/Types.h"

namespace QELM::Engine {

class UiManager;

/// The mark on the ground that answers one kind of command. There is at most one: a new command
/// moves it and starts it again. It lasts the prototype's `TotalTime`, in game time.
class CommandIndicatorController {
public:
    using Animation = QM_AnimationSystem::GeneralMiscAnimation;

    CommandIndicatorController(const UiManager& manager, Animation& prototype);

    void Show(const Vector3& position);
    void Hide();
    void Update();

    /// A looping mark starts over until it is hidden.
    void SetLoop(bool loop) { m_loop = loop; }

private:
    void Restart();

    const UiManager& m_manager;
    Handle<Animation> m_prototype;
    GameObjectPool m_pool;
    /// Null while there is no mark.
    Handle<Animation> m_indicator;
    float m_remainingTime = 0;
    bool m_loop = false;
};

}  // namespace QELM::Engine
