#pragma once

#include "engine/common/Types.h"

namespace QELM::Engine {

/// The "Post" types are the simulation's own: an event that must know what is under the pointer
/// comes round again as one of them, after the next frame's hit test.
enum class InputEventType {
    Invalid,
    MouseMove,
    MouseLeftButtonDown,
    MouseLeftButtonPostDown,
    MouseLeftButtonUp,
    MouseLeftButtonPostUp,
    MouseRightButtonDown,
    MouseRightButtonPostDown,
    MouseRightButtonUp,
    TouchDown,
    TouchPostDown,
    TouchMove,
    TouchUp,
    TouchPostUp,
    TouchCancel,

    // From the HUD.
    ActivateAbilityForUnit,
    ExitTargetingMode,
    UseAbilityForUnit,
    SelectUnit,
    UnselectUnit,
};

struct InputEvent {
    InputEventType Type = InputEventType::Invalid;
    /// The camera's ray through the pointer, with a direction of unit length.
    FVector RayStart;
    FVector RayDirection;
    /// For `TouchMove`: the ray through the finger's previous position.
    FVector RayStartLast;
    FVector RayDirectionLast;
    int AbilityId = 0;
    /// The unit that an event from the HUD is about.
    Entity AbilityEntity;
    /// The pointer was over a widget.
    Bool InputOnUi;
};

/// What is left to do after an event has been handled.
struct InputFollowUp {
    /// The event comes round again as this type; `Invalid` for no second step.
    InputEventType PostType = InputEventType::Invalid;
    /// The events behind it wait for the next frame, as they also do for a second step.
    bool EndsFrame = false;
};

}  // namespace QELM::Engine
