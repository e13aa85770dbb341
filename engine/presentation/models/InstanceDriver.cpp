/*
 * Brings one actor's animation instance into line with its components: creates it, plays its
 * clips, sets its speed, applies pending commands and places it. UpdateAnimation has to run first,
 * since it creates the instance and looks up the animator that UpdatePose and UpdateHostSites use.
 * The playback component remembers the clip and speed last sent, so unchanged ones cost no call to
 * the manager. Sounds take the same path but skip the drawing calls.
 */
#include "engine/presentation/models/InstanceDriver.h"

#include "animation/beams/LineAnimationManager.h"
#include "animation/models/GpuAnimationManager.h"
#include "engine/presentation/models/HostSitePoses.h"

namespace QELM::Engine::Presentation {
namespace {

/// A smaller change of speed or time scale is not worth a call to the manager.
constexpr float SpeedDeadBand = 0.01f;

}  // namespace

InstanceDriver::InstanceDriver(const ActorManagers& managers, const ActorComponent& actor,
                               const ModelActorComponent& model,
                               const ModelActorStateComponent& placed,
                               ModelActorAnimationStateComponent& playback)
    : m_managers(managers),
      m_actor(actor),
      m_model(model),
      m_placed(placed),
      m_playback(playback),
      m_drawing(managers.Drawing(actor.AnimationType)) {}

QM_AnimationSystem::Pose InstanceDriver::Pose() const {
    return {ToVector(m_placed.Position),
            m_model.ResetRotation ? Platform::IdentityRotation : ToQuaternion(m_placed.Rotation)};
}

void InstanceDriver::UpdateAnimation(ModelActorAnimationCommandComponent& command,
                                     float timeScale) {
    const bool isNew = m_playback.CreateState == AnimationCreateState::NotCreated;
    if (isNew) {
        m_playback.CreateState = AnimationCreateState::Created;
        m_playback.AnimationInstanceId =
            m_managers.Create(m_actor.AnimationType, m_actor.AnimationId, Pose(), Scale());
    }
    // Follows the creation, so that a new instance is found in the same update.
    FindInstance();
    // At most one of these branches runs in an update. The end of a clip is therefore noticed only
    // in an update that neither restarts the clip nor changes its speed.
    if (isNew || command.ClipId != m_playback.PreviousClipId || command.Reset) {
        Restart(command, timeScale);
    } else if (HasSpeedChanged(command.AnimationSpeedOffset, timeScale)) {
        SetSpeed(command.AnimationSpeedOffset, timeScale);
    } else if (m_playback.ClipFinished == 0 && IsFinished()) {
        // This holds until Restart clears it, so the branch runs once for each playing of a clip.
        // FinishReported is cleared along with it, so that this end counts as not yet reported.
        m_playback.ClipFinished = 1;
        m_playback.FinishReported = 0;
    }
}

void InstanceDriver::FindInstance() {
    if (IsModel()) {
        m_shownModel = m_managers.Models->GetAnimatorInstance(Id());
        m_animator = m_shownModel;
    } else if (m_drawing != nullptr) {
        m_animator = m_drawing->FindAnimator(Id());
    }
}

bool InstanceDriver::IsFinished() const {
    if (m_drawing != nullptr) {
        // An instance whose animator was not found counts as still playing.
        return m_animator != nullptr && !m_animator->IsPlaying();
    }
    return m_managers.IsFinished(m_actor.AnimationType, Id());
}

void InstanceDriver::Restart(ModelActorAnimationCommandComponent& command, float timeScale) {
    m_playback.PreviousClipId = command.ClipId;
    m_playback.ClipFinished = 0;
    if (m_drawing != nullptr) {
        // A change of clip alone goes straight to PlayClip; only a reset stops the instance first.
        if (command.Reset) {
            m_drawing->Stop(Id());
        }
        m_drawing->PlayClip(Id(), command.ClipId);
    }
    SetSpeed(command.AnimationSpeedOffset, timeScale);
    // Left set, it would restart the clip on every update.
    command.Reset = false;
}

// Compares with the values last sent, not last seen, so a slow drift adds up until it passes the
// band. After 0 was sent, an offset of 0.006 is ignored and 0.012 goes out.
bool InstanceDriver::HasSpeedChanged(FP speedOffset, float timeScale) const {
    return FMath::Abs(speedOffset - m_playback.PreviousAnimationSpeedOffset) > FP(SpeedDeadBand) ||
           std::abs(timeScale - 1 - m_playback.PreviousTimeScaleOffset) > SpeedDeadBand;
}

void InstanceDriver::SetSpeed(FP speedOffset, float timeScale) {
    m_playback.PreviousAnimationSpeedOffset = speedOffset;
    m_playback.PreviousTimeScaleOffset = timeScale - 1;
    if (m_drawing != nullptr) {
        // Both offsets count from normal speed, so each gets its one back before they are
        // multiplied. An offset of 0.5 at a time scale of 2 plays at 3 times the speed.
        m_drawing->SetUnitAnimationSpeed(
            Id(), (speedOffset.AsFloat() + 1) * (m_playback.PreviousTimeScaleOffset + 1));
    }
}

void InstanceDriver::ApplyMiscCommands(ModelActorMiscCommandComponent& commands) const {
    // Reads and clears the flag in one step. It stands first in each condition below, so a command
    // is used up even when the actor's kind cannot carry it out.
    const auto take = [](Bool& pending) { return pending && std::exchange(pending, false); };
    if (take(commands.SetTintColor) && m_drawing != nullptr) {
        m_drawing->SetUnitTintColor(Id(), commands.Color);
    }
    if (take(commands.SetMeshEffect) && IsModel()) {
        m_managers.Models->SetMeshEffect(Id(), commands.EffectId);
    }
    if (take(commands.SetVisibility) && IsModel()) {
        m_managers.Models->SetVisible(Id(), commands.Visibility);
    }
}

void InstanceDriver::UpdatePose() const {
    // A beam is placed by its two ends, so the pose and scale are not used for it.
    if (m_actor.AnimationType == ActorResourceType::BeamAnimation) {
        m_managers.Beams->UpdateUnitTransform(Id(), ToVector(m_placed.LaunchActorPosition),
                                              ToVector(m_placed.TargetActorPosition));
    } else if (m_animator != nullptr) {
        const auto [position, rotation] = Pose();
        m_animator->Place(position, rotation, Scale());
    }
}

void InstanceDriver::UpdateHostSites(Buffer<ModelActorHostSiteComponent>& sites) const {
    // Most actors need not look at their sites at all.
    const bool mayKeep = m_model.HostType != ModelActorHostType::Single;
    // When no site is to be kept, the loop serves only to log missing attachments. It is skipped
    // if there is no model or the model places them all.
    if (!mayKeep && (m_shownModel == nullptr || m_shownModel->PlacesEveryAttachment())) {
        return;
    }
    // Bound by reference, so WorkOut writes the new pose into the component, where
    // HostSitePoses::Read picks it up.
    for (auto& [site, position, rotation, kept] : sites) {
        if (kept) {
            HostSitePoses::WorkOut(site, m_placed, IsModel(), m_shownModel, true, position,
                                   rotation);
        } else if (site.Type == HostSiteType::Attachment && m_shownModel != nullptr) {
            m_shownModel->LogMissingAttachment(site.AttachmentId);
        }
    }
}

}  // namespace QELM::Engine::Presentation
