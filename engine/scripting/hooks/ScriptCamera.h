#pragma once

#include "platform/geometry/Vector.h"

namespace QELM::Engine {

/// What a trigger script asks of the camera. Points are (x, z) on the ground; durations are
/// seconds of frame time, whatever the battle's speed.
class ScriptCamera {
public:
    virtual void SetFocusSmooth(float x, float y, float duration) = 0;

    /// The distance is first brought within the camera's limits.
    virtual void ZoomToSmooth(float distance, float duration) = 0;

    /// Either way the camera stops where it is.
    virtual void SetBlockInput(bool blocked) = 0;

    virtual float GetMaxDistance() const = 0;
    virtual float GetMinDistance() const = 0;
    virtual Platform::Vector2 GetCurrentFocalPoint() const = 0;

    // The ground that the camera may show.
    virtual Platform::Vector2 GetVisibleAreaCenter() const = 0;
    virtual float GetVisibleAreaWidth() const = 0;
    virtual float GetVisibleAreaHeight() const = 0;

    /// How far out the camera can be, looking at the point, and still show only that ground.
    virtual float GetTargetPointMaxDistance(Platform::Vector2 point) const = 0;

protected:
    ~ScriptCamera() = default;
};

}  // namespace QELM::Engine
