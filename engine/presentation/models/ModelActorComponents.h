#pragma once

#include <compare>

#include "engine/components/ActorComponents.h"
#include "engine/data/actors/HostSite.h"
#include "engine/presentation/actors/AnimationClipKey.h"

namespace QELM::Engine::Presentation {

// The components of an actor's entity that only the presentation reads. Rules write the commands,
// and ModelActorAnimationSystem carries them out later in the same update.

/// Lower tiers are placed first. An actor's tier is above those of the actors that it hangs on.
struct ModelActorTierComponent {
    int Tier = 0;

    auto operator<=>(const ModelActorTierComponent&) const = default;
};

/// An element of an actor's buffer of sites; the first is its origin.
struct ModelActorHostSiteComponent {
    HostSite Site;
    // In the world, as of the actor's last update, for a site that is kept. HostSitePoses works
    // out the others when they are read.
    FVector Position;
    FQuaternion Rotation;
    /// Set for the sites of an actor that may be read before its own update in a frame.
    Bool Kept;
};

/// The clip that an actor should be playing.
struct ModelActorAnimationCommandComponent {
    /// Zero for the idle and walk clips that play when no rule has started one.
    AnimationClipKey Key;
    int ClipId = 0;
    /// Playback speed, less 1.
    FP AnimationSpeedOffset;
    /// Start again even if the clip is playing.
    Bool Reset;
};

/// Each flag says that the value after it waits to be applied.
struct ModelActorMiscCommandComponent {
    Bool SetTintColor;
    Platform::Color Color = Platform::Color::Clear;
    Bool SetMeshEffect;
    int EffectId = 0;
    Bool SetVisibility;
    Bool Visibility;
};

enum class AnimationCreateState { NotCreated, Created };

/// What the actor's manager was last told, so that it hears only of changes.
struct ModelActorAnimationStateComponent {
    AnimationCreateState CreateState = AnimationCreateState::NotCreated;
    int AnimationInstanceId = 0;
    int PreviousClipId = 0;
    FP PreviousAnimationSpeedOffset;
    /// The simulation's time scale, less 1.
    float PreviousTimeScaleOffset = 0;
    // The managers keep their own; these stay 0.
    float ClipLength = 0;
    float ClipSpeed = 0;
    /// 1 once the clip has ended.
    int ClipFinished = 0;
    /// 1 once the actor's rules have been told of that.
    int FinishReported = 0;
};

/// Everything that an actor's entity has.
inline Platform::Ecs::ComponentTypes ModelActorTypes() {
    return Platform::Ecs::TypesOf<
        ActorComponent, ModelActorComponent, ModelActorTierComponent, ModelActorStateComponent,
        Buffer<ModelActorHostSiteComponent>, SiteOperationBuffer, ModelActorMiscCommandComponent,
        ModelActorAnimationCommandComponent, ModelActorAnimationStateComponent>();
}

}  // namespace QELM::Engine::Presentation
