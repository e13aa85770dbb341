/*
 * Turns its object about a fixed world axis, scaled by frame time so that the speed does not
 * depend on the frame rate.
 */
#include "animation/dev/SimpleRotation.h"

#include "platform/core/Time.h"

namespace QM_AnimationSystem {

void SimpleRotation::Describe(Platform::FieldTable<SimpleRotation>& table) {
    table.Field("Axis", &SimpleRotation::Axis).Field("Speed", &SimpleRotation::Speed);
}

void SimpleRotation::OnStart() {
    Axis = GetTransform().TransformDirection(Axis);
}

void SimpleRotation::OnUpdate() {
    const Quaternion turn = Platform::AngleAxis(Platform::Time::DeltaTime() * Speed, Axis);
    // The turn stands on the left because Axis is in world space; normalizing stops rounding
    // errors from building up.
    GetTransform().SetRotation(Platform::Normalized(turn * GetTransform().Rotation()));
}

}  // namespace QM_AnimationSystem
