/*
 * Casts the pointer's ray against the actors' bounding spheres and the ground, and rebuilds the
 * units' selection boxes from the same bounds. The walk in HitActorBounds fills the two hit lists
 * and leaves a record per actor in m_measuredActors, stamped with m_updateCount.
 * UpdateUnitSelections looks those records up instead of computing the bounds again, while
 * BestHitUnit and ListHitActors reduce the hit lists to the results that the getters return. Those
 * results hold until the next update.
 */
#include "engine/simulation/input/SelectTargetSystem.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/common/ComponentDataHelper.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/hooks/DebugCanvas.h"
#include "engine/simulation/hooks/DebugSwitches.h"
#include "engine/simulation/input/ActorBounds.h"
#include "engine/simulation/input/LocalInputSystem.h"
#include "engine/simulation/input/PreSelectionSystem.h"
#include "engine/simulation/input/SelectionSystem.h"
#include "platform/core/Prefetch.h"

namespace QELM::Engine {

namespace {

using ActorColumns =
    Common::ComponentDataHelper30<ActorComponent, ModelActorComponent, ModelActorStateComponent>;
using UnitColumns = Common::ComponentDataHelper21<PositionComponent, UnitSelectionComponent,
                                                  UnitActorBufferElement>;

constexpr FP GroundTolerance = 0.1;

/// The box around a unit's selectable actors, taken one bound at a time in the unit's order: its
/// centre weighted by volume, its top the highest point of any.
class SelectionBox {
public:
    // The cube of the radius serves as the volume, since the constant factor of a sphere cancels
    // out in the weighting. Example: a bound at x = 0 with radius 1, then one at x = 9 with radius
    // 2, give a total of 9 and move the centre by 9 * 8 / 9, to x = 8.
    void Add(const Vector3& center, float radius) {
        const float volume = radius * radius * radius;
        m_totalVolume += volume;
        if (!m_box) {
            m_box = {center, center.y + radius};
        } else if (m_totalVolume != 0) {
            // A running mean, so no list of bounds is needed. While all radii so far are 0 the
            // total is 0 too, and the centre stays at the first bound rather than dividing by
            // zero.
            m_box->Center += (center - m_box->Center) * volume / m_totalVolume;
        }
        m_box->Top = std::max(m_box->Top, center.y + radius);
    }

    /// A unit without selectable actors gets its position, and no height.
    UnitSelectionComponent Finish(const FVector& position) const {
        return m_box ? *m_box : UnitSelectionComponent{ToVector(position), 0};
    }

private:
    // Empty until the first Add, which is how Finish recognises a unit without selectable actors.
    std::optional<UnitSelectionComponent> m_box;
    float m_totalVolume = 0;
};

// Both units must have a UnitComponent and a UnitStatsComponent; BestHitUnit checks that before it
// calls. A BehaviorComponent is optional, and a default one stands in for it.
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
    // Drawn before UpdateUnitSelections runs, so the selection boxes shown are those from before
    // this update, while the actors' bounds come from their present components. DrawBounds
    // dereferences the canvas without a test of its own, hence the null check here.
    if (DebugSwitches::Current().DrawBoundingSphere && DebugCanvas::Current != nullptr) {
        DrawBounds();
    }
    // The hit test goes first, so that the selection boxes take their actors' bounds from it.
    HitActorBounds(m_localInputSystem->SelectionStatus);
    UpdateUnitSelections();
    HitGround(m_localInputSystem->SelectionStatus);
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

// The units' actor lists, and the actors in them, lie far apart: the walk asks for them early.
void SelectTargetSystem::UpdateUnitSelections() {
    // The look-ahead has two stages, because the index of an actor can only be read once its
    // unit's list has arrived. Row 0 asks for the list of row 48 and for the measured record of
    // row 24's first actor; row 24 then reads the list of row 48 that was asked for 24 rows
    // earlier. Rows past the end of the chunk and empty lists are skipped.
    constexpr size_t Ahead = 24;
    for (const Chunk& chunk : m_unitGroup.Chunks()) {
        const auto positions = chunk.Components<PositionComponent>();
        const auto selections = chunk.Components<UnitSelectionComponent>();
        const auto actorLists = chunk.Buffers<UnitActorBufferElement>();
        const size_t count = chunk.Count();
        for (size_t row = 0; row < count; ++row) {
            if (row + 2 * Ahead < count && !actorLists[row + 2 * Ahead].empty()) {
                Platform::Prefetch(actorLists[row + 2 * Ahead].data());
            }
            if (row + Ahead < count && !actorLists[row + Ahead].empty()) {
                const auto index = static_cast<size_t>(actorLists[row + Ahead][0].Actor.Index);
                if (index < m_measuredActors.size()) {
                    Platform::Prefetch(&m_measuredActors[index]);
                }
            }
            selections[row] = SelectionOf(positions[row], actorLists[row]);
        }
    }
}

UnitSelectionComponent SelectTargetSystem::SelectionOf(const PositionComponent& position,
                                                       Buffer<UnitActorBufferElement>& actors) {
    // Edits the unit's own list, so a dropped actor stays dropped. The cheap lookup goes first and
    // spares a component query for the actors that the walk met. An actor that it did not meet
    // stays as long as it still has an ActorComponent, which the loop below relies on when it
    // fetches that component.
    std::erase_if(actors, [&](UnitActorBufferElement entry) {
        return FindMeasured(entry.Actor) == nullptr && !Entities().Has<ActorComponent>(entry.Actor);
    });
    SelectionBox box;
    for (const auto [entity] : actors) {
        if (const MeasuredActor* measured = FindMeasured(entity)) {
            // An actor that was measured but is not selectable adds nothing to the box, and needs
            // no second look at its components.
            if (measured->Selectable) {
                box.Add(measured->Center, measured->Radius);
            }
            continue;
        }
        // An actor without a model is left out of the walk over the actors.
        const auto& actor = Entities().Get<ActorComponent>(entity);
        if (IsSelectableUnitActor(actor)) {
            const ActorBound bound = GetBound(actor, Entities().Get<ModelActorComponent>(entity),
                                              Entities().Get<ModelActorStateComponent>(entity));
            box.Add(ToVector(bound.Center), bound.Radius.AsFloat());
        }
    }
    return box.Finish(position.Value);
}

void SelectTargetSystem::HitGround(const SelectionStatus& status) {
    FP distance;
    m_targetPositionValid =
        SelectionSystem::RayPlane(status.SelectionRayStart, status.SelectionRayDirection,
                                  SelectionSystem::GroundPlane, distance, GroundTolerance);
    // The distance is read only after a hit; a miss leaves the earlier point in place and just
    // clears the flag.
    if (m_targetPositionValid) {
        m_targetPosition = status.SelectionRayStart + status.SelectionRayDirection * distance;
    }
}

// An actor's components lie far apart, in large records: the walk asks for them early.
void SelectTargetSystem::HitActorBounds(const SelectionStatus& status) {
    m_hitResults.clear();
    m_hitActorResults.clear();
    // Makes every record from earlier updates stale at once, without clearing the vector: one
    // stamped 7 is no longer found when the count is 8. The count is 1 in the first update, so a
    // fresh record, whose stamp is 0, does not pass for a measured one then.
    ++m_updateCount;
    constexpr size_t Ahead = 6;
    size_t place = 0;
    for (const Chunk& chunk : m_actorGroup.Chunks()) {
        const auto entities = chunk.Entities();
        const auto actors = chunk.Components<ActorComponent>();
        const auto models = chunk.Components<ModelActorComponent>();
        const auto states = chunk.Components<ModelActorStateComponent>();
        const size_t count = chunk.Count();
        // The place runs on across chunks: after a chunk of 100 actors, one of 40 uses places 100
        // to 139 and needs a size of 140. Growing before the rows are walked keeps the reference
        // handed to HitActor valid.
        if (m_turnedOffsets.size() < place + count) {
            m_turnedOffsets.resize(place + count);
        }
        for (size_t row = 0; row < count; ++row, ++place) {
            if (row + Ahead < count) {
                Platform::Prefetch(&actors[row + Ahead]);
                Platform::Prefetch(&models[row + Ahead].ModelScale);
                Platform::Prefetch(&states[row + Ahead].Position);
                Platform::Prefetch(&states[row + Ahead].Rotation.w);
                const auto index = static_cast<size_t>(entities[row + Ahead].Index);
                if (index < m_measuredActors.size()) {
                    // The second argument asks for the record with a write in mind, as Measure is
                    // about to fill it.
                    __builtin_prefetch(&m_measuredActors[index], 1);
                }
            }
            HitActor(status, entities[row], actors[row], models[row], states[row],
                     m_turnedOffsets[place]);
        }
    }
}

void SelectTargetSystem::HitActor(const SelectionStatus& status, Entity entity,
                                  const ActorComponent& actor, const ModelActorComponent& model,
                                  const ModelActorStateComponent& state, TurnedOffset& turned) {
    const ActorBound bound = BoundOf(actor, model, state, turned);
    const bool selectable = IsSelectableUnitActor(actor);
    // Comes before the ray test, because the selection boxes need the bounds of actors that the
    // ray misses as well.
    Measure(entity, bound, selectable);
    FP distance;
    FVector point;
    if (!SelectionSystem::CheckRaySphereIntersection(status.SelectionRayStart,
                                                     status.SelectionRayDirection, bound.Center,
                                                     bound.Radius, distance, point)) {
        return;
    }
    m_hitActorResults.push_back({actor.ActorId});
    // Any actor that is hit is listed above, but only a selectable one puts its unit forward. A
    // unit may appear here several times, once per actor hit, each with its own distance.
    if (selectable) {
        m_hitResults.push_back({actor.SourceEntity, distance});
    }
}

ActorBound SelectTargetSystem::BoundOf(const ActorComponent& actor,
                                       const ModelActorComponent& model,
                                       const ModelActorStateComponent& state,
                                       TurnedOffset& turned) {
    if (actor.AnimationType != ActorResourceType::GpuAnimation) {
        return GetBound(actor, model, state);
    }
    // The position is not compared, since it is added afresh below: an actor that moves without
    // turning keeps its stored offset. The floats are compared by their bits, so a NaN matches
    // itself, and 0 against -0 merely costs a recomputation.
    if (!turned.Known || !(turned.Rotation == state.Rotation) || turned.Scale != model.ModelScale ||
        std::memcmp(&turned.Offset, &actor.BoundOffset, sizeof(Vector3)) != 0 ||
        std::memcmp(&turned.BoundRadius, &actor.BoundRadius, sizeof(float)) != 0 ||
        turned.BonusRadius != model.SelectionBonusRadius) {
        turned = {.Rotation = state.Rotation,
                  .Offset = actor.BoundOffset,
                  .BoundRadius = actor.BoundRadius,
                  .Scale = model.ModelScale,
                  .BonusRadius = model.SelectionBonusRadius,
                  .Value = TurnedBoundOffset(actor, model, state),
                  .Radius = ModelBoundRadius(actor, model),
                  .Known = true};
    }
    return {state.Position + turned.Value, turned.Radius};
}

// Records sit at the actor's entity index, so index 500 in an empty vector makes it 501 long.
// Growing may move the records, so a pointer from FindMeasured must not be kept across a call to
// this.
void SelectTargetSystem::Measure(Entity actor, const ActorBound& bound, bool selectable) {
    const auto index = static_cast<size_t>(actor.Index);
    if (index >= m_measuredActors.size()) {
        m_measuredActors.resize(index + 1);
    }
    MeasuredActor& measured = m_measuredActors[index];
    measured.Actor = actor;
    measured.Update = m_updateCount;
    measured.Selectable = selectable;
    // For an actor that is not selectable, Center and Radius keep whatever an earlier call left
    // there. Readers must test Selectable first, as SelectionOf does.
    if (selectable) {
        measured.Center = ToVector(bound.Center);
        measured.Radius = bound.Radius.AsFloat();
    }
}

const SelectTargetSystem::MeasuredActor* SelectTargetSystem::FindMeasured(Entity actor) const {
    const auto index = static_cast<size_t>(actor.Index);
    if (index >= m_measuredActors.size()) {
        return nullptr;
    }
    const MeasuredActor& measured = m_measuredActors[index];
    // The stamp rules out records from earlier updates, and the entity comparison rules out a
    // different entity with the same index.
    return measured.Update == m_updateCount && measured.Actor == actor ? &measured : nullptr;
}

// One pass that replaces the best hit only when Prefer favours the new one, so the earlier hit
// survives a tie. Between living units of different teams, the player's own at distance 8 beats
// another team's at 5, as the team is compared before the distance. Hits whose source lacks either
// unit component are passed over, and null is returned if none is left.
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
        // Stores the address of the catalog's entry, not a copy, so the list relies on the catalog
        // staying in place. Two hit actors with the same id yield the same entry twice.
        m_hitActors.push_back(
            &m_sharedDataSystem->SharedData().ActorData.GetActorInfo(hit.ActorId));
    }
}

}  // namespace QELM::Engine
