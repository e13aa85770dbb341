/*
 * Builds the entity and scope node of a visible or audible actor and later drives its clips.
 * CreateActor first picks a resource, then fills the entity from the fields that NextResource
 * keeps for that pick, finds a host, and adds the node with its named sites. PlayAnimation and
 * StopAnimation work from the clip key stored on the node, and ResetAnimationCommand falls back to
 * idling or walking once that key is cleared. The picked resource is shared state that the next
 * creation may change, so code for an existing actor reads the model from its entity.
 */
#include "engine/presentation/controllers/ModelActorController.h"

#include <algorithm>
#include <limits>

#include "animation/models/GpuAnimationManager.h"
#include "engine/presentation/ActorSystem.h"

namespace QELM::Engine::Presentation {
namespace {

// One shared object, so that repeated picks of a missing resource have the same address and count
// as unchanged in NextResource.
const ActorResource NoResource;

}  // namespace

ModelActorController::ModelActorController(ActorSystem& system, const ActorInfo& data)
    : BaseActorController(system, data), Data(data) {
    NextResource();
}

void ModelActorController::NextResource() {
    const int alternatives = static_cast<int>(Data.AdditionalResources.size());
    // Both bounds are included, so the main resource takes part as the last number: with two
    // alternatives, 0 and 1 pick those and 2 picks the main one. Without alternatives no random
    // number is drawn.
    const int pick = alternatives > 0 ? RandomInt(0, alternatives) : 0;
    if (pick < alternatives) {
        Resource = &Data.AdditionalResources[pick];
    } else {
        Resource = Data.ActorResource ? &*Data.ActorResource : &NoResource;
    }
    // Compared by address. An unchanged pick keeps the fields and skips the lookup, so an error
    // already logged is not raised again.
    if (Resource == LastResource) {
        return;
    }

    ResourceLookup found = System.GetAnimationTypeId(*Resource, ActorName);
    ResourceType = found.Type;
    AnimationId = found.Id;
    ResourceError = std::move(found.Error);
    // Starts again from the record's sites, so that attachments of the previous model do not
    // linger. ReadModel then adds those of the new one and needs AnimationId to be set.
    HostSites.assign(Data.HostSites.begin(), Data.HostSites.end());
    if (ResourceType == ActorResourceType::GpuAnimation) {
        ReadModel();
    }
    LastResource = Resource;
}

void ModelActorController::ReadModel() {
    const auto& models = *System.Shared().GpuAnimationManager();
    for (const std::string& name : models.GetAttachmentNames(AnimationId)) {
        if (int id = 0; System.GetAttachmentId(AnimationId, name, id)) {
            SetHostSite(name, {.Type = HostSiteType::Attachment, .AttachmentId = id});
        } else {
            Log::Error("Unable to get attachment {} for gpu animation {}", name, Resource->Name);
        }
    }
    const auto bounds = models.GetUnitBoundsInfo(Resource->Name);
    BoundOffset = bounds.Center;
    BoundRadius = bounds.Radius;
}

void ModelActorController::SetHostSite(const std::string& name, const HostSite& site) {
    // An attachment with the name of a known site replaces it in place. The order of the list
    // stays as it was, which matters because AddHostSites numbers the sites by position.
    const auto known = std::ranges::find(HostSites, name, &std::pair<std::string, HostSite>::first);
    if (known != HostSites.end()) {
        known->second = site;
    } else {
        HostSites.emplace_back(name, site);
    }
}

ActorNode& ModelActorController::CreateActor(ActorScope& scope, ActorNode* parent,
                                             const ActorPlacement& placement) {
    NextResource();
    if (!ResourceError.empty()) {
        // The exchange empties the text, so one failed lookup is logged once and not for each
        // actor.
        Log::Error(std::exchange(ResourceError, {}));
    }

    EntityManager& entities = Entities();
    const Entity actor = entities.CreateEntity(System.ModelActorArchetype);
    entities.Set(actor, ActorComponent{.ActorId = Data.ActorId,
                                       .AnimationType = ResourceType,
                                       .AnimationId = AnimationId,
                                       .SourceEntity = scope.Key,
                                       .Selectable = IsSelectable(),
                                       .BoundOffset = BoundOffset,
                                       .BoundRadius = BoundRadius});
    entities.Set(actor, ModelActorAnimationCommandComponent{.ClipId = Clips::Idle});
    if (IsSelectable()) {
        ListAsSelectable(scope.Key, actor);
    }

    // Without a parent the host stays empty, and the actor follows the scope's source instead of
    // another actor.
    const FoundSite host = parent ? ChooseHost(scope, *parent, placement.Site) : FoundSite();
    entities.Set(
        actor, ModelActorComponent{.ResetRotation = Data.Proto.model_actor().reset_rotation(),
                                   .ModelScale = Data.ModelScale,
                                   .SelectionBonusRadius = Data.SelectionBonusRadius,
                                   .Host = host ? ModelHost::FromActor(host.Node->Actor, host.Index)
                                                : ModelHost::FromTarget(scope.Source),
                                   .HostSiteOperations = MakeSiteOperations(actor, placement)});
    if (host) {
        System.HangOn(actor, {host.Node->Actor});
    }

    // The node goes under the actor that owns the chosen site, which can be another than the
    // parent passed in. An empty host makes it the root.
    ActorNode& node = scope.AddNode(host.Node);
    node.Name = ActorName;
    node.Controller = this;
    node.Actor = actor;
    node.Resource = Resource;
    AddHostSites(node, placement);
    // Queued last, when the node has its entity, controller and sites, which the rules for this
    // event may need.
    scope.QueueEvent({.Type = ActorEventType::ActorCreate}, node);
    return node;
}

bool ModelActorController::IsSelectable() const {
    return Data.ActorType == ActorType::UnitActor || Data.Proto.model_actor().selectable();
}

void ModelActorController::ListAsSelectable(Entity unit, Entity actor) const {
    // Persistent effects and free-standing models have no such list. The hit test drops the
    // actors that have gone.
    if (auto* actors = Entities().TryGet<Buffer<UnitActorBufferElement>>(unit)) {
        actors->push_back({actor});
    }
}

FoundSite ModelActorController::ChooseHost(const ActorScope& scope, ActorNode& parent,
                                           std::string_view site) const {
    // The rule's site is tried before the record's. If both are empty or not found, the actor goes
    // to index 0 of the parent, its origin.
    for (const std::string_view name : {site, std::string_view(Data.HostSite)}) {
        if (const FoundSite found = name.empty() ? FoundSite() : scope.FindHostSite(name)) {
            return found;
        }
    }
    return {&parent, 0};
}

SiteOperations ModelActorController::MakeSiteOperations(Entity actor,
                                                        const ActorPlacement& placement) const {
    SiteOperations operations;
    operations.DetachedFromHost = placement.Detached;
    SiteOperationList& list = operations.SiteOperationList;
    auto& buffer = Entities().Get<SiteOperationBuffer>(actor);

    const ActorData& catalog = System.Catalog();
    const auto append = [&](std::string_view name) {
        if (catalog.Exists(name)) {
            list.AddLast(buffer, {.SiteOperation = catalog.GetActorInfo(name)->SiteOperation});
        }
    };
    // The placement's names replace the record's and are not added to them. Names the catalog
    // lacks are skipped, and if none is left the default operation below is used, not the record's
    // list.
    if (placement.SiteOperations.empty()) {
        std::ranges::for_each(Data.HostSiteOperations, append);
    } else {
        std::ranges::for_each(placement.SiteOperations, append);
    }
    // Keeps the list from being empty: a single default operation with full weight stands in.
    if (list.IsEmpty()) {
        list.AddLast(buffer, {.Weight = FP::One});
    }
    return operations;
}

void ModelActorController::AddHostSites(ActorNode& node, const ActorPlacement& placement) const {
    auto& sites = Entities().GetBuffer<ModelActorHostSiteComponent>(node.Actor);
    sites.reserve(HostSites.size() + 1);
    // Slot 0 is the actor's origin, reached by its own name and its aliases. The other sites
    // follow from 1, so with three of them the buffer holds four entries, and the map must give
    // the same indices.
    sites.emplace_back();
    node.HostSites[ActorName] = 0;
    for (const auto& [name, site] : HostSites) {
        node.HostSites[name] = static_cast<int>(sites.size());
        sites.push_back({.Site = site});
    }

    // Aliases are written after the sites, so an alias that equals a site's name takes it over and
    // leads to the origin.
    for (const std::string_view alias : placement.Aliases) {
        node.HostSites[std::string(alias)] = 0;
    }
    const bool isModel = Data.ActorType == ActorType::ModelActor;
    for (const std::string& alias :
         isModel ? Data.Proto.model_actor().aliases() : Data.Proto.unit_actor().aliases()) {
        node.HostSites[alias] = 0;
    }
}

void ModelActorController::PlayAnimation(ActorScope&, ActorNode& node, int clip,
                                         AnimationClipKeyData keyData, FP speedMultiplier,
                                         FP duration) {
    if (node.Dead) {
        Log::Error(
            "Trying to play another animation after dead. This interruption of death "
            "animation may cause actors to stuck.");
        return;
    }
    // Set by the death clip itself, which is still played; requests after it are refused above.
    node.Dead = clip == Clips::Die;

    // The node's own model, which need not be the one that was picked last.
    const auto& actor = Entities().Get<ActorComponent>(node.Actor);
    FP stretch = FP::One;
    // A 3 second clip asked to last 1.5 seconds gives a stretch of 2. With a multiplier of 1 the
    // offset becomes 1, as the command holds the difference from normal speed and 0 means
    // unchanged.
    if (duration != 0 && actor.AnimationType == ActorResourceType::GpuAnimation) {
        stretch = FP(ClipLength(node, actor.AnimationId, clip)) / duration;
    }

    node.RunningClipKey = {clip, keyData};
    node.RunningClipValue.SpeedOffset = speedMultiplier * stretch - FP::One;
    Entities().Set(node.Actor, ModelActorAnimationCommandComponent{
                                   .Key = node.RunningClipKey,
                                   .ClipId = clip,
                                   .AnimationSpeedOffset = node.RunningClipValue.SpeedOffset,
                                   .Reset = true});
}

float ModelActorController::ClipLength(const ActorNode& node, int model, int clip) {
    // A new entry starts at 0 and is filled once, so later calls skip the manager, and a length of
    // zero or less is logged only the first time.
    const auto [entry, isNew] = m_clipDurations.try_emplace({model, clip});
    float& length = entry->second;
    if (isNew) {
        length = System.Shared().GpuAnimationManager()->GetAnimationClipDuration(model, clip);
        if (length < std::numeric_limits<float>::denorm_min()) {
            Log::Error("Gpu animation length for {} is {}!", node.Resource->Name, length);
        }
    }
    return length;
}

void ModelActorController::StopAnimation(ActorScope&, ActorNode& node, int clip,
                                         AnimationClipKeyData keyData) {
    // Clip and key must both agree, so a late stop from weapon 7 does not cut short the same clip
    // started by weapon 9.
    if (node.RunningClipKey == AnimationClipKey{clip, keyData}) {
        // Must be cleared first, since ResetAnimationCommand does nothing while a rule's clip is
        // still noted.
        node.RunningClipKey.ClipId = Clips::None;
        ResetAnimationCommand(node);
    }
}

void ModelActorController::ResetAnimationCommand(const ActorNode& node) const {
    if (node.RunningClipKey.ClipId != Clips::None) {
        return;
    }
    const auto& state = Entities().Get<ModelActorStateComponent>(node.Actor);
    // Only walking carries a speed offset; idling runs at normal speed.
    const bool walks = state.BaseState == ModelActorBaseState::Walk;
    Entities().Set(node.Actor,
                   ModelActorAnimationCommandComponent{
                       .ClipId = BaseStateToClip(state.BaseState),
                       .AnimationSpeedOffset = walks ? state.WalkAnimationSpeedOffset : FP::Zero});
}

// States other than Walk fall back to the idle clip.
int ModelActorController::BaseStateToClip(ModelActorBaseState state) {
    return state == ModelActorBaseState::Walk ? Clips::Walk : Clips::Idle;
}

}  // namespace QELM::Engine::Presentation
