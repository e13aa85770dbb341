/*
 * Turns an actor's hosts and site operations into the positions and rotations kept in its state.
 * Execute picks one of three handlers by host type. Each handler advances the actor's one shared
 * operation state a single step, reads the hosts' poses and runs the operation lists over them,
 * and those lists remember the last host pose between updates. A host that is itself an actor is
 * read through the site poses, so actors in lower tiers have to be placed first.
 */
#include "engine/presentation/models/TierredJob.h"

#include "engine/components/PoseComponents.h"

namespace QELM::Engine::Presentation {

// Holds only references, so it must not outlive the Execute call that makes it.
class TierredJob::InsideJob {
public:
    InsideJob(const TierredJob& job, ModelActorComponent& actor, ModelActorStateComponent& state,
              SiteOperationBuffer& buffer)
        : m_entities(job.m_entities),
          m_step(job.m_step),
          m_sites(job.m_sites),
          m_actor(actor),
          m_state(state),
          m_buffer(buffer) {}

    void HandleSingle() {
        m_state.SiteOperationState.Step(m_step);
        UpdateSiteOperations(m_actor.Host, m_actor.HostSiteOperations, m_state.Position,
                             m_state.Rotation);
    }

    // A missile whose own entity has no pose is left exactly as it was, since the return comes
    // before the state is stepped.
    void HandleMissile() {
        FVector flown;
        FQuaternion heading;
        if (!GetEntityPose(m_actor.Host.EntityHost.Entity, flown, heading)) {
            return;
        }
        m_state.SiteOperationState.Step(m_step);
        // The launch end is fixed at the first update that finds the entity. Both launch positions
        // are worked out once here and then kept, whatever becomes of the launcher.
        if (m_state.Stage == 0) {
            m_state.Stage = 1;
            m_state.LaunchEntityPosition = PositionOf(m_actor.Launch, flown);
            m_state.LaunchActorPosition =
                SitePosition(m_actor.LaunchHost(), m_actor.LaunchSiteOperations, flown);
            // Gives the next lines something to fall back on if the target has no position at this
            // first update.
            m_state.TargetEntityPosition = flown;
        }
        // The stored position is its own fallback, so a target that disappears leaves the missile
        // heading for where it was last seen.
        m_state.TargetEntityPosition = PositionOf(m_actor.Target, m_state.TargetEntityPosition);
        m_state.TargetActorPosition = SitePosition(
            m_actor.TargetHost(), m_actor.TargetSiteOperations, m_state.TargetEntityPosition);

        // Sets the host pose by hand rather than through UpdateSiteOperations, because the
        // operations must start from the shifted position and not from the entity's own. The shift
        // reads all four end positions, so it has to come after them.
        SiteOperations& operations = m_actor.HostSiteOperations;
        operations.LastHostPosition = ShiftBetweenSites(flown);
        operations.LastHostRotation = heading;
        operations.Update(m_state.SiteOperationState, m_step, m_buffer, m_state.Position,
                          m_state.Rotation);
    }

    // Steps the state once for both ends, as the two lists share it.
    void HandleBeam() {
        m_state.SiteOperationState.Step(m_step);
        UpdateSiteOperations(m_actor.LaunchHost(), m_actor.LaunchSiteOperations,
                             m_state.LaunchActorPosition, m_state.LaunchRotation);
        // Until the target has been seen, the beam is drawn with both ends at the launch site.
        if (!UpdateSiteOperations(m_actor.TargetHost(), m_actor.TargetSiteOperations,
                                  m_state.TargetActorPosition, m_state.TargetRotation)) {
            m_state.TargetActorPosition = m_state.LaunchActorPosition;
            m_state.TargetRotation = m_state.LaunchRotation;
        }
    }

private:
    // The next three leave their outputs alone when they return false.

    bool GetEntityPose(Entity entity, FVector& position, FQuaternion& rotation) const {
        // Both components are looked up before either output is written, so a half-complete entity
        // changes nothing.
        const auto* place = m_entities.TryGet<PositionComponent>(entity);
        const auto* facing = m_entities.TryGet<RotationComponent>(entity);
        if (place == nullptr || facing == nullptr) {
            return false;
        }
        position = place->Value;
        rotation = facing->Value();
        return true;
    }

    bool GetCurrentHostSite(const ModelHost& host, FVector& position, FQuaternion& rotation) const {
        switch (host.Type) {
            case ModelHost::HostType::Position:
                position = host.PositionHost.Position;
                rotation = FQuaternion::identity;
                return true;
            case ModelHost::HostType::Entity:
                return GetEntityPose(host.EntityHost.Entity, position, rotation);
            case ModelHost::HostType::Actor:
                return m_sites.Read(host.ActorHost.Actor, host.ActorHost.SiteIndex, position,
                                    rotation);
        }
        throw Platform::Error(fmt::format("Unhandled host type {}", static_cast<int>(host.Type)));
    }

    /// False as long as the host has never been seen. One that goes later leaves its last pose.
    bool UpdateSiteOperations(const ModelHost& host, SiteOperations& operations, FVector& position,
                              FQuaternion& rotation) const {
        // The first update reads the host even when detached, since that is where the last host
        // pose comes from. Later ones read it only if attached. Returning before Update leaves the
        // count at zero, so the next frame tries again as a first update.
        const bool isFirst = operations.UpdateCount == 0;
        if (isFirst || !operations.DetachedFromHost) {
            const bool found =
                GetCurrentHostSite(host, operations.LastHostPosition, operations.LastHostRotation);
            if (isFirst && !found) {
                return false;
            }
        }
        operations.Update(m_state.SiteOperationState, m_step, m_buffer, position, rotation);
        return true;
    }

    // The copy of the fallback doubles as the output: it comes back unchanged when the host has
    // never been seen.
    FVector SitePosition(const ModelHost& host, SiteOperations& operations,
                         FVector fallback) const {
        FQuaternion unused;
        UpdateSiteOperations(host, operations, fallback, unused);
        return fallback;
    }

    FVector PositionOf(const Target& target, const FVector& fallback) const {
        if (target.Type == TargetType::Location) {
            return target.Location;
        }
        const auto* position = m_entities.TryGet<PositionComponent>(target.Entity);
        return position != nullptr ? position->Value : fallback;
    }

    /// The simulation flies a missile from one unit to the other. It is drawn from muzzle to chest
    /// by trading the one site's offset for the other's along the way.
    FVector ShiftBetweenSites(const FVector& flown) const {
        // Projects the flown position on the line between the units to get the share of the way
        // done, then blends the offsets by it. With units at x 0 and 10 and the missile at x 4,
        // done is 0.4; a muzzle 2 up and a chest 1 up give 0.4 * 1 + 0.6 * 2 = 1.6 up.
        const FVector course = m_state.TargetEntityPosition - m_state.LaunchEntityPosition;
        const FP lengthSquared = course.sqrMagnitude();
        // Units on the same spot give no course to measure along, and the division below would be
        // by zero.
        if (lengthSquared <= 0) {
            return flown;
        }
        const FP done = FVector::Dot(course, flown - m_state.LaunchEntityPosition) / lengthSquared;
        const FVector launchOffset = m_state.LaunchActorPosition - m_state.LaunchEntityPosition;
        const FVector targetOffset = m_state.TargetActorPosition - m_state.TargetEntityPosition;
        return done * (flown + targetOffset) + (FP::One - done) * (flown + launchOffset);
    }

    const EntityManager& m_entities;
    FP m_step;
    const HostSitePoses& m_sites;
    ModelActorComponent& m_actor;
    ModelActorStateComponent& m_state;
    SiteOperationBuffer& m_buffer;
};

void TierredJob::Execute(ModelActorComponent& actor, ModelActorStateComponent& state,
                         SiteOperationBuffer& buffer) const {
    InsideJob job(*this, actor, state, buffer);
    switch (actor.HostType) {
        case ModelActorHostType::Single: return job.HandleSingle();
        case ModelActorHostType::Missile: return job.HandleMissile();
        case ModelActorHostType::Beam: return job.HandleBeam();
    }
}

}  // namespace QELM::Engine::Presentation
