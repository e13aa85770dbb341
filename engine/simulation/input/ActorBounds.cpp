/*
 * Computes the sphere by which the pointer hits an actor and draws it for developers. A model's
 * sphere is its position plus a turned offset, with a radius that is worked out apart; both parts
 * can also be asked for alone. The drawing calls GetBound too, so it shows the very sphere that
 * the function returns.
 */
#include "engine/simulation/input/ActorBounds.h"

#include "engine/simulation/hooks/DebugCanvas.h"

namespace QELM::Engine {

namespace {

constexpr FP EffectRadius = 0.2;
constexpr int DebugLineCount = 40;
constexpr float DebugStripWidth = 0.1f;

void DrawSphere(DebugCanvas& canvas, const ActorBound& sphere, Color color) {
    canvas.DrawSphereWireFrameOneFrame(ToVector(sphere.Center), sphere.Radius.AsFloat(), color,
                                       DebugLineCount, false);
}

// `across` must have unit length: 0.05 of it goes to each side, for a strip 0.1 wide. The four
// corners run round the outline, not from side to side.
void DrawStrip(DebugCanvas& canvas, const Vector3& from, const Vector3& to, const Vector3& across) {
    const Vector3 half = across * (DebugStripWidth / 2);
    canvas.DrawRectangleWireFrame({to - half, to + half, from + half, from - half},
                                  Platform::Normalized(to - from), 0);
}

}  // namespace

ActorBound GetBound(const ActorComponent& actor, const ModelActorComponent& model,
                    const ModelActorStateComponent& state) {
    if (actor.AnimationType != ActorResourceType::GpuAnimation) {
        return {state.Position, EffectRadius};
    }
    return {state.Position + TurnedBoundOffset(actor, model, state),
            ModelBoundRadius(actor, model)};
}

FVector TurnedBoundOffset(const ActorComponent& actor, const ModelActorComponent& model,
                          const ModelActorStateComponent& state) {
    return state.Rotation * (ToFVector(actor.BoundOffset) * model.ModelScale);
}

FP ModelBoundRadius(const ActorComponent& actor, const ModelActorComponent& model) {
    // The bonus is added after the scaling, so it is not multiplied for large models: scale 2,
    // radius 0.5 and bonus 0.3 give 1.3.
    return model.ModelScale * actor.BoundRadius + model.SelectionBonusRadius;
}

bool IsSelectableUnitActor(const ActorComponent& actor) {
    return !actor.SourceEntity.IsNull() && actor.AnimationType == ActorResourceType::GpuAnimation &&
           actor.Selectable;
}

void DrawActorBound(DebugCanvas& canvas, const ActorComponent& actor,
                    const ModelActorComponent& model, const ModelActorStateComponent& state) {
    if (actor.AnimationType == ActorResourceType::GpuAnimation) {
        DrawSphere(canvas, GetBound(actor, model, state),
                   IsSelectableUnitActor(actor) ? Color::Blue : Color::Cyan);
        DrawSphere(canvas, {state.Position, 0.02}, Color::Red);
    } else if (actor.AnimationType == ActorResourceType::BeamAnimation) {
        const Vector3 from = ToVector(state.LaunchActorPosition);
        const Vector3 to = ToVector(state.TargetActorPosition);
        // The cross product with up is level and at right angles to the beam, so the strip spreads
        // sideways from it.
        DrawStrip(canvas, from, to,
                  Platform::Normalized(Platform::Cross(Platform::Direction::Up, to - from)));
    } else {
        DrawSphere(canvas, GetBound(actor, model, state), Color::Yellow);
    }
}

void DrawSelectionBox(DebugCanvas& canvas, const UnitSelectionComponent& selection) {
    const Vector3& center = selection.Center;
    DrawStrip(canvas, center, {center.x, selection.Top, center.z}, Platform::Direction::Right);
}

}  // namespace QELM::Engine
