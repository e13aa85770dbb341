#pragma once

#include "animation/effects/GeneralMiscAnimation.h"

namespace Platform {
class ParticleSystem;
}

namespace QM_AnimationSystem {

/// Base of the kinds that animate a child of their object, the one called "mesh".
class MiscChildAnimation : public GeneralMiscAnimation {
public:
    /// Finds the child and puts it as it is before a play; the first Play does so by itself. A
    /// missing child is logged, and nothing plays.
    void Init();

    void Play() final;

    /// Puts the child back, at once.
    void Stop() override;

    Platform::Handle<Platform::Transform> child;

protected:
    virtual void Rewind(Platform::Transform& mesh) = 0;
    virtual void Animate(Platform::Transform& mesh) = 0;
};

/// A mark on the ground that grows in and then spins, and counts as playing for TotalTime.
class MiscIndicator final : public MiscChildAnimation {
public:
    /// It spins on.
    void Stop() override {}

private:
    void Rewind(Platform::Transform&) override {}
    void Animate(Platform::Transform& mesh) override;
};

/// A marker that pops up and drops into place.
class MiscRallyPoint final : public MiscChildAnimation {
private:
    void Rewind(Platform::Transform& mesh) override;
    void Animate(Platform::Transform& mesh) override;
};

/// A marker that pops up.
class MiscScaling final : public MiscChildAnimation {
private:
    void Rewind(Platform::Transform& mesh) override;
    void Animate(Platform::Transform& mesh) override;
};

/// Plays all particle systems on and below its object together.
class MiscParticle final : public GeneralMiscAnimation {
public:
    /// Finds the systems, and takes TotalTime from the first; the first Play does so by itself.
    void Init();

    /// From the beginning.
    void Play() override;
    void Stop() override;

    std::vector<Platform::Handle<Platform::ParticleSystem>> children;
};

}  // namespace QM_AnimationSystem
