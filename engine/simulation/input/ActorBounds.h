#pragma once

#include "engine/components/ActorComponents.h"
#include "engine/components/SelectionComponents.h"

namespace QELM::Engine {

class DebugCanvas;

/// The sphere by which the pointer hits an actor, in world space.
struct ActorBound {
    FVector Center;
    FP Radius;
};

/// A model's own bound, scaled and placed; for any other actor, a small sphere where it stands.
ActorBound GetBound(const ActorComponent& actor, const ModelActorComponent& model,
                    const ModelActorStateComponent& state);

/// A model's bound offset, scaled and turned with it: the part of its bound that changes only with
/// its rotation, so that it can be kept while the rotation stays.
FVector TurnedBoundOffset(const ActorComponent& actor, const ModelActorComponent& model,
                          const ModelActorStateComponent& state);

/// A model's bound radius, scaled and widened for selection; it does not change with placement.
FP ModelBoundRadius(const ActorComponent& actor, const ModelActorComponent& model);

/// Whether to hit the actor is to hit its unit.
bool IsSelectableUnitActor(const ActorComponent& actor);

// For developers; the shapes last one frame.
void DrawActorBound(DebugCanvas& canvas, const ActorComponent& actor,
                    const ModelActorComponent& model, const ModelActorStateComponent& state);
void DrawSelectionBox(DebugCanvas& canvas, const UnitSelectionComponent& selection);

}  // namespace QELM::Engine
