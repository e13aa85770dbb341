/*
 * Turns an area-search effect into a sorted list of units. The call supplies a centre and a
 * facing, the grid gathers candidates by shape, and each candidate is then judged by its role, the
 * filter, the validators and its tags. The order matters: the frame's budget is charged for the
 * raw candidates before the tests on each unit begin, and the list is cut to its maximum only
 * after the rejected units are out, so they take up no places.
 */
#include "engine/simulation/effects/AreaSearch.h"

#include "engine/data/effects/EffectProtoExtensions.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/core/TagSystem.h"
#include "engine/simulation/evaluators/UnitSort.h"
#include "engine/simulation/hooks/DebugCanvas.h"
#include "engine/simulation/spatial/GridPartitionSystem.h"
#include "engine/simulation/weapons/WeaponSystemExtension.h"

namespace QELM::Engine {
namespace {

using Record = Proto::EffectAreaSearch;
using Shape = Proto::AreaSearchType;

// Takes the first facing that can be had: the source's, if the effect asks for it, then the one
// given by the two offset locations, then the caster's. With none of them the search still goes
// ahead, unrotated.
FQuaternion BaseFacing(const EffectAreaSearch& effect, const EffectCall& call) {
    const Record& record = effect.Proto.area_search();
    std::optional<FQuaternion> facing =
        record.use_source_facing() ? call.SourceRotation() : std::nullopt;
    if (!facing) {
        facing = call.Facing(EffectProtoExtensions::OffsetStartOrDefault(record),
                             EffectProtoExtensions::OffsetEndOrDefault(record));
    }
    if (!facing) {
        facing = call.RotationOf(call.Caster.Entity);
    }
    if (!facing && Build::OutputDebugLog()) {
        Log::Warning("Failed to determine rotation for area search effect {}", effect.Name);
    }
    return facing.value_or(FQuaternion::identity);
}

/// A positive angle turns to the left, unlike that of FQuaternion::AngleAxis.
FQuaternion Adjusted(const FQuaternion& facing, double degrees) {
    if (degrees == 0) {
        return facing;
    }
    // Converts to radians and builds the turned direction. For 90 degrees it is (-1, 0, 0), where
    // 0 degrees would give (0, 0, 1).
    const FP angle = FP(degrees) * FMath::Pi / 180;
    return FQuaternion::LookRotation({-FP::Sin(angle), 0, FP::Cos(angle)}) * facing;
}

void CollectCandidates(const EffectAreaSearch& effect, const EffectCall& call,
                       const FVector& centre, const FVector& forward, std::vector<Entity>& found) {
    const Shape& shape = effect.AreaSearchType;
    const auto checkMode = effect.Proto.area_search().distance_check_mode();
    const auto extendMode = effect.Proto.area_search().distance_extend_mode();
    // Adjusts a radius by the effect's check and extend modes, with the source as the searching
    // unit and no target. Only the circle and the sector use it; a rectangle's width and length go
    // to the grid as they are.
    const auto widened = [&](auto extend, FP radius) {
        return extend(radius, call.Source.Entity, Entity::Null, call.Context.Entities, checkMode,
                      extendMode);
    };

    GridPartitionSystem& grid = call.Context.Grid;
    switch (shape.oneof_area_search_type_case()) {
        case Shape::kCircle:
            return grid.GetUnitsInCircle(
                centre, widened(WeaponSystemExtension::ExtendedRange, shape.circle().radius()),
                checkMode, found);
        case Shape::kCircleSector:
            return grid.GetUnitsInCircleSector(
                centre, forward, shape.circle_sector().angle(),
                widened(WeaponSystemExtension::ExtendedRange, shape.circle_sector().outer_radius()),
                widened(WeaponSystemExtension::ExtendedMinRange,
                        shape.circle_sector().inner_radius()),
                checkMode, found);
        case Shape::kRectangle:
            return grid.GetUnitsInRectangle(centre, forward, shape.rectangle().width(),
                                            shape.rectangle().length(), 0, 0, found);
        case Shape::kChildren:
            // Ignores the centre and the facing. A caster that no longer exists yields no units,
            // which is not an error.
            if (call.Context.Entities.Exists(call.Caster.Entity)) {
                grid.GetChildrenUnits(call.Caster.Entity, found);
            }
            return;
        // Goes on to the throw below, so that an effect without a shape is not mistaken for a
        // search that found nobody.
        case Shape::ONEOF_AREA_SEARCH_TYPE_NOT_SET: break;
    }
    throw Platform::ArgumentOutOfRangeError(
        fmt::format("The area search effect <{}> has no shape.", effect.Name),
        Platform::LogKind::Plain, Platform::LogSubject::Defined(effect.Name));
}

// Draws the radii as the effect states them, without the widening that CollectCandidates applies,
// so a unit just outside the outline can still be found. A search for children draws nothing.
void DrawShape(DebugCanvas& canvas, const Shape& shape, const Vector3& centre,
               const Vector3& forward) {
    constexpr int Segments = 40;
    constexpr float Seconds = 1;
    if (shape.has_circle()) {
        canvas.DrawCircleWireFrame(centre, forward, shape.circle().radius(), /*seeThru=*/false,
                                   /*spin=*/true, Segments, Seconds);
    } else if (shape.has_circle_sector()) {
        const auto& sector = shape.circle_sector();
        canvas.DrawCircleSectorWireFrame(centre, sector.inner_radius(), sector.outer_radius(),
                                         forward, sector.angle(), Segments, Seconds);
    } else if (shape.has_rectangle()) {
        canvas.DrawRectangleWireFrame(centre, forward, shape.rectangle().width(),
                                      shape.rectangle().length(), Seconds);
    }
}

/// What the effect says about a unit that takes part in it. The first role that the unit has
/// counts.
Record::IncludeFlags PreFilter(const EffectAreaSearch& effect, const EffectCall& call,
                               Entity unit) {
    // A caster that is also the target is judged by CasterFlag alone, whatever TargetFlag says.
    if (unit == call.Caster.Entity) {
        return effect.CasterFlag;
    }
    if (unit == call.Source.Entity) {
        return effect.SourceFlag;
    }
    return unit == call.Target.Entity ? effect.TargetFlag : Record::NORMAL;
}

// Judges one candidate. A unit without stats is out, even if its role says INCLUDE. Otherwise
// INCLUDE skips the filter, the validators and both tag tests, and a NORMAL unit has to pass them
// all.
bool Accepts(const EffectAreaSearch& effect, const EffectCall& call, Entity unit) {
    const auto* stats = call.Context.Entities.TryGet<UnitStatsComponent>(unit);
    const Record::IncludeFlags flag = PreFilter(effect, call, unit);
    if (stats == nullptr || flag == Record::EXCLUDE) {
        return false;
    }
    if (flag == Record::INCLUDE) {
        return true;
    }
    const Record& record = effect.Proto.area_search();
    // Built from the team and player kept in the call, not from the caster's entity, so the filter
    // works even when that entity is gone.
    const UnitComponent searcher{.TeamId = call.Caster.TeamId, .PlayerId = call.Caster.PlayerId};
    const TagSystem& tags = call.Context.Tags;
    // Limits both tag tests to the caster's own effect tree: the same tag put on the unit by
    // another tree neither meets a requirement nor excludes it.
    const int tree = call.Caster.EffectTreeId;
    return UnitFilterExtensions::Includes(effect.SearchFilter, searcher,
                                          call.Get<UnitComponent>(unit), *stats) &&
           call.AimedAt(EntityTarget(unit)).PassesAll(record.validators(), &effect) &&
           tags.HasAllTags(unit, tree, record.required_tag_names()) &&
           !tags.HasAnyTag(unit, tree, record.excluded_tag_names());
}

}  // namespace

int AreaSearch(const EffectAreaSearch& effect, const EffectCall& call, std::vector<Entity>& found) {
    const Record& record = effect.Proto.area_search();
    const auto origin = call.Position(EffectProtoExtensions::LocationOrDefault(record));
    if (!origin) {
        return 0;
    }
    // The adjustment turns the offset as well as the shape. With an unrotated base facing, an
    // offset of (0, 0, 2) and an adjustment of 90 degrees put the centre at (-2, 0, 0) from the
    // origin.
    const FQuaternion facing = Adjusted(BaseFacing(effect, call), record.facing_adjustment());
    const FVector centre =
        origin.Value + facing * EffectProtoExtensions::ToFVector(record.offset());
    const FVector forward = facing * FVector::forward;
    // Sent before the search, so the actors learn of it even if it finds nobody or the budget
    // refuses it.
    call.Context.Actors.EnqueueActionEvent(effect.EffectId, call.Source.ToTarget(),
                                           LocationTarget(centre));

    CollectCandidates(effect, call, centre, forward, found);
    // Charges for every candidate, accepted or not. On a refusal the list has to be emptied,
    // because callers walk the list itself and not just the returned number.
    if (!call.Context.Actions.Budget().Spend(FrameBudget::Kind::Searched,
                                             static_cast<int64_t>(found.size()))) {
        found.clear();
        return 0;
    }
    if (record.debug_draw() && DebugCanvas::Current != nullptr) {
        DrawShape(*DebugCanvas::Current, effect.AreaSearchType, ToVector(centre),
                  ToVector(forward));
    }
    std::erase_if(found, [&](Entity unit) { return !Accepts(effect, call, unit); });
    // A maximum of 0 or less means no limit. The size is read after the rejected units are erased:
    // with 7 left, a maximum of 3 keeps 3 and a maximum of 0 keeps all 7.
    const int limit =
        effect.MaxUnitCount > 0 ? effect.MaxUnitCount : static_cast<int>(found.size());
    UnitFilterExtensions::SortAndKeepFirst(effect.SearchFilter, found, call.Context.Entities,
                                           centre, limit);
    return static_cast<int>(found.size());
}

}  // namespace QELM::Engine
