/*
 * Works out where an actor's host sites are, from the actor's placement for offsets and from its
 * animated model for attachments. Read does this on demand for most sites, but returns the stored
 * pose of a kept one. Keep switches an actor's sites to stored poses, which
 * InstanceDriver::UpdateHostSites then refreshes through the same WorkOut.
 */
#include "engine/presentation/models/HostSitePoses.h"

#include "animation/models/GpuAnimationManager.h"

namespace QELM::Engine::Presentation {

bool HostSitePoses::Read(Entity actor, int index, FVector& position, FQuaternion& rotation) const {
    const auto* sites = m_entities.TryGet<Buffer<ModelActorHostSiteComponent>>(actor);
    if (sites == nullptr) {
        return false;
    }
    const ModelActorHostSiteComponent& site = sites->at(index);
    // The stored values go out first, because WorkOut does not touch the outputs for an attachment
    // on an actor that shows no model.
    position = site.Position;
    rotation = site.Rotation;
    if (site.Kept) {
        return true;
    }
    // The actor has all of an actor's components, since it has sites.
    const auto& kind = *m_entities.TryGet<ActorComponent>(actor);
    const auto& placed = *m_entities.TryGet<ModelActorStateComponent>(actor);
    const bool isModel = kind.AnimationType == ActorResourceType::GpuAnimation;
    const QM_AnimationSystem::GpuAnimator* model = nullptr;
    // Only attachments need the animator, so an offset is spared the lookup.
    if (isModel && site.Site.Type == HostSiteType::Attachment && m_models != nullptr) {
        const auto& playback = *m_entities.TryGet<ModelActorAnimationStateComponent>(actor);
        model = m_models->GetAnimatorInstance(playback.AnimationInstanceId);
    }
    // Its update has checked the attachment's tracks already.
    WorkOut(site.Site, placed, isModel, model, false, position, rotation);
    return true;
}

void HostSitePoses::Keep(Entity actor) const {
    auto* sites = m_entities.TryGet<Buffer<ModelActorHostSiteComponent>>(actor);
    if (sites == nullptr) {
        return;
    }
    // Before its first update an actor's sites are all at the origin.
    const bool isUpdated =
        m_entities.TryGet<ModelActorAnimationStateComponent>(actor)->CreateState ==
        AnimationCreateState::Created;
    for (size_t index = 0; index < sites->size(); ++index) {
        ModelActorHostSiteComponent& site = (*sites)[index];
        if (!site.Kept && isUpdated) {
            // Must come before Kept is set, as Read would then just return the stored values. The
            // outputs are the site's own fields, so the result lands where later reads find it.
            Read(actor, static_cast<int>(index), site.Position, site.Rotation);
        }
        // Set even before the actor's first update, which then fills in the pose. A repeated call
        // changes nothing.
        site.Kept = true;
    }
}

void HostSitePoses::WorkOut(const HostSite& site, const ModelActorStateComponent& placed,
                            bool isModel, const QM_AnimationSystem::GpuAnimator* model,
                            bool logMissing, FVector& position, FQuaternion& rotation) {
    if (site.Type == HostSiteType::Offset) {
        site.CalculatePosition(placed.Position, placed.Rotation, position, rotation);
    } else if (isModel) {
        const auto pose = model != nullptr
                              ? model->GetBlendedAttachmentPose(site.AttachmentId, logMissing)
                              : QM_AnimationSystem::Pose{};
        position = ToFVector(pose.Position);
        rotation = ToFQuaternion(pose.Rotation);
    }
}

}  // namespace QELM::Engine::Presentation
