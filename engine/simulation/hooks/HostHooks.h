#pragma once

#include <string>

#include "engine/common/Types.h"

namespace QELM::Engine {

// What a battle asks of the scene around it. Every operation does nothing unless it is overridden,
// so a plain instance stands in for a part of the scene that is absent.

class HudHooks {
public:
    virtual ~HudHooks() = default;

    virtual void ShowNotification(const std::string& /*text*/) {}

    // Markers at a point of the world.
    virtual void ShowCommandMove(const Vector3& /*position*/) {}
    virtual void ShowCommandFail(const Vector3& /*position*/) {}
    virtual void ShowCommandRally(const Vector3& /*position*/) {}

    /// While nothing can tell whether the pointer is on a widget, input events wait.
    virtual bool HasEventSystem() const { return true; }

    /// The level's identifier, for analytics.
    virtual std::string CurrentLevel() const { return {}; }
};

class CursorHooks {
public:
    virtual ~CursorHooks() = default;

    virtual void ShowDefaultCursor() {}
    virtual void ShowSelectUnitCursor() {}
    virtual void ShowSelectLocationCursor() {}
    virtual void ShowInvalidCursor() {}
};

class CameraHooks {
public:
    virtual ~CameraHooks() = default;

    /// Moves the focal point along the ground.
    virtual void AddPanMoveForce(const Vector3& /*force*/) {}

    virtual void Shake(float /*duration*/, float /*strength*/, int /*vibrato*/) {}

    // The ground that the camera shows, in world units. The centre is (x, z).
    virtual Vector2 GetVisibleAreaCenter() const { return {}; }
    virtual float GetVisibleAreaWidth() const { return 0; }
    virtual float GetVisibleAreaHeight() const { return 0; }
};

}  // namespace QELM::Engine
