#include "engine/simulation/input/SelectTargetSystem.h"

#include <algorithm>

#include "engine/common/ComponentDataHelper.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/hooks/DebugCanvas.h"
#include "engine/simulation/hooks/DebugSwitches.h"
#include "engine/simulation/input/ActorBounds.h"
#include "engine/simulation/input/LocalInputSystem.h"
#include "engine/simulation/input/PreSelectionSystem.h"
#include "engine/simulation/input/SelectionSystem.h"

namespace QELM::Engine {

namespace {

using ActorColumns =
    Common::ComponentDataHelper30<ActorComponent, ModelActorComponent, ModelActorStateComponent>;
using UnitColumns = Common::ComponentDataHelper21<PositionComponent, UnitSelectionComponent,
                                                  UnitActorBufferElement>;

constexpr FP GroundTolerance = 0.1;

bool Prefer(const SelectTargetSystem::HitResult& a, const SelectTargetSystem::HitResult& b,
            const EntityManager& entities) {
    const auto behaviorOf = [&](Entity unit) {
        const auto* behavior = entities.TryGet<BehaviorComponent>(unit);
        return behavior != nullptr ? *behavior : BehaviorComponent{};
    };
    return PreSelectionSystem::Prefer(
        entities.Get<UnitComponent>(a.Entity), entities.Get<UnitStatsComponent>(a.Entity),
        behaviorOf(a.Entity), a.Distance, entities.Get<UnitComponent>(b.Entity),
        entities.Get<UnitStatsComponent>(b.Entity), behaviorOf(b.Entity), b.Distance);
}

}  // namespace

SelectTargetSystem::SelectTargetSystem()
    : JobComponentSystemWithInitializer({.After = {"SelectedSystem"}, .AlwaysUpdate = true}) {}

void SelectTargetSystem::OnCreate() {
    m_actorGroup = GetEntityQuery(ActorColumns::GetTypes());
    m_unitGroup = GetEntityQuery(UnitColumns::GetTypes());
}

void SelectTargetSystem::InitializeCrossReferences() {
    Fetch(m_sharedDataSystem, m_localInputSystem);
}

void SelectTargetSystem::OnUpdate() {
    if (DebugSwitches::Current().DrawBoundingSphere && DebugCanvas::Current != nullptr) {
        DrawBounds();
    }
    UpdateUnitSelections();
    HitGround(m_localInputSystem->SelectionStatus);
    HitActorBounds(m_localInputSystem->SelectionStatus);
    m_targetEntity = BestHitUnit();
    ListHitActors();
}

void SelectTargetSystem::DrawBounds() const {
    DebugCanvas& canvas = *DebugCanvas::Current;
    m_actorGroup.ForEach([&](const ActorComponent& actor, const ModelActorComponent& model,
                             const ModelActorStateComponent& state) {
        DrawActorBound(canvas, actor, model, state);
    });
    m_unitGroup.ForEach(
        [&](const UnitSelectionComponent& selection) { DrawSelectionBox(canvas, selection); });
}

void SelectTargetSystem::UpdateUnitSelections() {
    m_unitGroup.ForEach([&](const PositionComponent& position, UnitSelectionComponent& selection,
                            Buffer<UnitActorBufferElement>& actors) {
        std::erase_if(actors,
                      [&](auto entry) { return !Entities().Has<ActorComponent>(entry.Actor); });
        selection = SelectionBoxOf(position.Value, actors, Entities());
    });
}

void SelectTargetSystem::HitGround(const SelectionStatus& status) {
    FP distance;
    m_targetPositionValid =
        SelectionSystem::RayPlane(status.SelectionRayStart, status.SelectionRayDirection,
                                  SelectionSystem::GroundPlane, distance, GroundTolerance);
    if (m_targetPositionValid) {
        m_targetPosition = status.SelectionRayStart + status.SelectionRayDirection * distance;
    }
}

void SelectTargetSystem::HitActorBounds(const SelectionStatus& status) {
    m_hitResults.clear();
    m_hitActorResults.clear();
    m_actorGroup.ForEach([&](const ActorComponent& actor, const ModelActorComponent& model,
                             const ModelActorStateComponent& state) {
        const ActorBound bound = GetBound(actor, model, state);
        FP distance;
        FVector point;
        if (!SelectionSystem::CheckRaySphereIntersection(status.SelectionRayStart,
                                                         status.SelectionRayDirection, bound.Center,
                                                         bound.Radius, distance, point)) {
            return;
        }
        m_hitActorResults.push_back({actor.ActorId});
        if (IsSelectableUnitActor(actor)) {
            m_hitResults.push_back({actor.SourceEntity, distance});
        }
    });
}

Entity SelectTargetSystem::BestHitUnit() const {
    const HitResult* best = nullptr;
    for (const HitResult& hit : m_hitResults) {
        const bool isUnit = Entities().Has<UnitComponent>(hit.Entity) &&
                            Entities().Has<UnitStatsComponent>(hit.Entity);
        if (isUnit && (best == nullptr || Prefer(hit, *best, Entities()))) {
            best = &hit;
        }
    }
    return best != nullptr ? best->Entity : Entity::Null;
}

// The catalog numbers its actors in the order of their names.
void SelectTargetSystem::ListHitActors() {
    std::ranges::sort(m_hitActorResults, {}, &HitActorResult::ActorId);
    m_hitActors.clear();
    for (const HitActorResult& hit : m_hitActorResults) {
        m_hitActors.push_back(
            &m_sharedDataSystem->SharedData().ActorData.GetActorInfo(hit.ActorId));
    }
}

}  // namespace QELM::Engine
