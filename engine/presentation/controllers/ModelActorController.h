#pragma once

#include "engine/presentation/controllers/BaseActorController.h"
#include "engine/presentation/models/ModelActorComponents.h"

namespace QELM::Engine::Presentation {

/// Makes the actors of a record that shows a model, a beam or an effect, or plays a sound, and
/// turns their rules' requests for clips into commands on their entities.
class ModelActorController : public BaseActorController {
public:
    /// Already picks a resource, and so may draw from the world's generator.
    ModelActorController(ActorSystem& system, const ActorInfo& data);

    ActorNode& CreateActor(ActorScope& scope, ActorNode* parent,
                           const ActorPlacement& placement) override;

    /// Does nothing unless this clip is running for this weapon or ability.
    void StopAnimation(ActorScope& scope, ActorNode& node, int clip,
                       AnimationClipKeyData keyData) override;
    void PlayAnimation(ActorScope& scope, ActorNode& node, int clip, AnimationClipKeyData keyData,
                       FP speedMultiplier, FP duration) override;

    /// Returns the actor to idling or walking, unless a rule's clip is running.
    void ResetAnimationCommand(const ActorNode& node) const;
    static int BaseStateToClip(ModelActorBaseState state);

    /// Picks the resource of the next actor, and brings the fields below in line with it.
    void NextResource();

    const ActorInfo& Data;

    const ActorResource* Resource = nullptr;
    /// The one that the other fields were worked out for.
    const ActorResource* LastResource = nullptr;
    /// `None` also for a resource that its manager does not have.
    ActorResourceType ResourceType = ActorResourceType::None;
    int AnimationId = 0;
    /// Waits to be logged when an actor is made with the resource.
    std::string ResourceError;
    /// The record's sites and then the model's attachments, as they lie in an actor's buffer.
    std::vector<std::pair<std::string, HostSite>> HostSites;
    Vector3 BoundOffset;
    float BoundRadius = 0;

private:
    void ReadModel();
    void SetHostSite(const std::string& name, const HostSite& site);

    bool IsSelectable() const;
    void ListAsSelectable(Entity unit, Entity actor) const;
    FoundSite ChooseHost(const ActorScope& scope, ActorNode& parent, std::string_view site) const;
    SiteOperations MakeSiteOperations(Entity actor, const ActorPlacement& placement) const;
    void AddHostSites(ActorNode& node, const ActorPlacement& placement) const;

    /// Seconds.
    float ClipLength(const ActorNode& node, int model, int clip);

    /// By model and clip.
    std::map<std::pair<int, int>, float> m_clipDurations;
};

}  // namespace QELM::Engine::Presentation
