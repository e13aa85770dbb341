/*
 * Turns the events of one effect into models, beams and missile settings. HandleActorEvent decides
 * from the effect id whether the event is a launch or a missile's impact, and the Create methods
 * then place actors in an existing scope or in a new one of their own. Beams and missiles also
 * need both ends resolved by FindSpan before Stretch writes them to the actor's components. A
 * missing controller, scope or end skips just that part.
 */
#include "engine/presentation/controllers/ActionActorController.h"

#include "engine/presentation/ActorSystem.h"
#include "engine/presentation/models/HostSitePoses.h"

namespace QELM::Engine::Presentation {

// The ids are passed in because the main models have theirs resolved in the ActorInfo, while the
// additional sets have only names in their records.
template <typename Record>
ActionActorController::ModelSet ActionActorController::ReadModels(const Record& record,
                                                                  int launchId, int impactId,
                                                                  int beamId) {
    const ActorPlacement atLaunch{
        .Site = record.launch_site(),
        .SiteOperations = ActorPlacement::NamesIn(record.launch_site_operations()),
        .Detached = record.launch_model_detached()};
    const ActorPlacement atImpact{
        .Site = record.target_site(),
        .SiteOperations = ActorPlacement::NamesIn(record.target_site_operations()),
        .Detached = record.impact_model_detached()};
    return {{launchId, atLaunch}, {impactId, atImpact}, beamId};
}

// Members are initialised in the order of their declaration, so m_effectId must stay declared
// before m_effect, which is looked up with it.
ActionActorController::ActionActorController(ActorSystem& system, const ActorInfo& data)
    : m_data(data),
      m_effectId(data.ActionActorEffect.Id),
      m_system(system),
      m_effect(system.Shared().SharedData().EffectData.GetEffect(m_effectId)),
      m_models(ReadModels(data.Proto.action_actor(), data.ActionActorLaunchModel.Id,
                          data.ActionActorImpactModel.Id, data.ActionActorBeamModel.Id)) {
    // An empty or unknown name gives 0, which stands for no model, so one bad name does not affect
    // the rest of its set.
    const auto idOf = [&catalog = system.Catalog()](const std::string& name) {
        return !name.empty() && catalog.Exists(name) ? catalog.GetActorInfo(name)->ActorId : 0;
    };
    for (const auto& record : data.Proto.action_actor().additional_models()) {
        m_additionalModels.push_back(ReadModels(record, idOf(record.launch_model()),
                                                idOf(record.impact_model()),
                                                idOf(record.beam_model())));
    }
}

// A missile effect 10 with final effect 20 and an impact model is listed under both 10 and 20.
// Without an impact model there is nothing to show on landing, so the second entry is left out.
void ActionActorController::Register(ByEffect& controllers) {
    controllers[m_effect.EffectId].push_back(this);
    if (IsMissile() && m_models.Impact.ModelId != 0 && m_effect.FinalEffect != nullptr) {
        controllers[m_effect.FinalEffect->EffectId].push_back(this);
    }
}

void ActionActorController::HandleActorEvent(const ActorEvent& event) const {
    // Register lists this controller under no more than two effects, so an event with another id
    // than its own comes from the missile's final effect.
    const bool isMissileImpact = event.EffectId != m_effectId;
    if (isMissileImpact) {
        CreateModel(m_models.Impact, event.ActionTarget);
        return;
    }

    CreateModel(m_models.Launch, event.ActionLaunch);
    // A missile's own impact model waits for the event of the final effect; for other effects both
    // ends are shown at once.
    if (!IsMissile()) {
        CreateModel(m_models.Impact, event.ActionTarget);
    }
    CreateBeam(m_models, event);
    for (const ModelSet& models : m_additionalModels) {
        CreateModel(models.Launch, event.ActionLaunch);
        CreateModel(models.Impact, event.ActionTarget);
        CreateBeam(models, event);
    }
    if (IsMissile()) {
        SetMissileSites(event);
    }
}

void ActionActorController::CreateModel(const End& end, const Target& location) const {
    BaseActorController* controller = m_system.FindController(end.ModelId);
    if (controller == nullptr) {
        return;
    }
    if (location.Type == TargetType::Location) {
        // A bare location has no scope to join, so the model becomes the root of a new one.
        CreateFreeStanding(*controller, location, end.Placement);
    } else if (ActorScope* scope = m_system.Scopes().Open(location.Entity)) {
        // The scope is opened rather than just found, so that the table visits it in the next pass
        // and runs what the new actor has queued.
        controller->CreateActor(*scope, scope->Root, end.Placement);
    }
}

void ActionActorController::CreateBeam(const ModelSet& models, const ActorEvent& event) const {
    BaseActorController* controller = m_system.FindController(models.BeamId);
    // The span is settled before an actor is created, so a beam with an unresolved end leaves no
    // actor behind.
    const auto span = controller != nullptr ? FindSpan(models, event) : std::nullopt;
    if (!span) {
        return;
    }
    // The beam of a persistent effect joins the scope of the effect's entity. Other beams, and
    // those whose source has no scope, get a scope of their own.
    ActorScope* scope = m_effect.EffectType() == EffectType::Persistent
                            ? m_system.Scopes().Open(event.SourceEntity)
                            : nullptr;
    // The blank location does not place the beam, as Stretch gives it both of its ends.
    const ActorNode& beam = scope != nullptr
                                ? controller->CreateActor(*scope, scope->Root, {})
                                : CreateFreeStanding(*controller, LocationTarget({}), {});
    Stretch(beam.Actor, ModelActorHostType::Beam, *span, models, event);
}

// The actor comes first because its entity is the key under which the scope is stored. Until Add
// has run, the scope's Key is not set. Moving the pointer into the table does not move the scope
// or its nodes, so the returned reference stays valid.
ActorNode& ActionActorController::CreateFreeStanding(BaseActorController& controller,
                                                     const Target& location,
                                                     const ActorPlacement& placement) const {
    auto scope = std::make_unique<ActorScope>(location);
    ActorNode& root = controller.CreateActor(*scope, nullptr, placement);
    m_system.Scopes().Add(root.Actor, std::move(scope));
    return root;
}

// When the record names no sites and no operations, the missile's components are left as they are.
// Find is enough here, since no event is queued and the scope's trees do not change.
void ActionActorController::SetMissileSites(const ActorEvent& event) const {
    const bool namesNothing = m_data.LaunchSite.empty() && m_data.TargetSite.empty() &&
                              m_data.LaunchSiteOperations.empty() &&
                              m_data.TargetSiteOperations.empty();
    const ActorScope* missile = m_system.Scopes().Find(event.SourceEntity);
    if (namesNothing || missile == nullptr || missile->Root == nullptr) {
        return;
    }
    if (const auto span = FindSpan(m_models, event)) {
        Stretch(missile->Root->Actor, ModelActorHostType::Missile, *span, m_models, event);
    }
}

// An empty optional means that the end cannot be shown, while a default ActorHost means a plain
// location, so callers must keep the two apart. A site that no actor in the scope has falls back
// to the root's actor; with only orphans left, there is no host.
std::optional<ActorHost> ActionActorController::FindActorHost(const Target& target,
                                                              std::string_view site) const {
    if (target.Type == TargetType::Location) {
        return ActorHost();
    }
    const ActorScope* scope = m_system.Scopes().Find(target.Entity);
    if (scope == nullptr) {
        return std::nullopt;
    }
    if (const FoundSite found = scope->FindHostSite(site)) {
        return ActorHost{found.Node->Actor, found.Index};
    }
    return scope->Root != nullptr ? std::optional(ActorHost{scope->Root->Actor}) : std::nullopt;
}

std::optional<ActionActorController::Span> ActionActorController::FindSpan(
    const ModelSet& models, const ActorEvent& event) const {
    const auto launch = FindActorHost(event.ActionLaunch, models.Launch.Placement.Site);
    const auto impact = FindActorHost(event.ActionTarget, models.Impact.Placement.Site);
    return launch && impact ? std::optional(Span{*launch, *impact}) : std::nullopt;
}

void ActionActorController::Stretch(Entity actor, ModelActorHostType type, const Span& span,
                                    const ModelSet& models, const ActorEvent& event) const {
    auto& model = m_system.Entities().Get<ModelActorComponent>(actor);
    auto& buffer = m_system.Entities().Get<SiteOperationBuffer>(actor);
    model.HostType = type;
    model.Launch = event.ActionLaunch;
    model.LaunchActor = span.Launch;
    model.Target = event.ActionTarget;
    model.TargetActor = span.Impact;
    // Both lists keep their entries in the actor's one buffer, which is why it is passed to each
    // call.
    AppendOperations(models.Launch, model.LaunchSiteOperations, buffer);
    AppendOperations(models.Impact, model.TargetSiteOperations, buffer);
    m_system.HangOn(actor, {span.Launch.Actor, span.Impact.Actor});
    HostSitePoses(m_system.Entities(), m_system.Shared().GpuAnimationManager()).Keep(actor);
}

void ActionActorController::AppendOperations(const End& end, SiteOperations& operations,
                                             SiteOperationBuffer& buffer) const {
    // Each operation begins a chain of its own, so only the last has any effect. Data relies on it.
    operations.WeightSpeed = FP::Zero;
    // Unknown names add nothing, so the last known one decides: A, B and an unknown name leave B
    // in effect. An empty name at the end adds the identity, which puts A and B out of effect.
    for (const std::string_view name : end.Placement.SiteOperations) {
        if (const auto operation = GetSiteOperation(name)) {
            operations.SiteOperationList.AddLast(buffer,
                                                 {.Reset = true, .SiteOperation = *operation});
        }
    }
}

// The identity for an empty name is a real result that gets added; an empty optional tells the
// caller to skip the name.
std::optional<SiteOperation> ActionActorController::GetSiteOperation(std::string_view name) const {
    if (name.empty()) {
        return SiteOperation();
    }
    const ActorInfo* info = m_system.Catalog().GetActorInfo(name);
    return info != nullptr ? std::optional(info->SiteOperation) : std::nullopt;
}

}  // namespace QELM::Engine::Presentation
