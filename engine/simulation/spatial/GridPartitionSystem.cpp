/*
 * Finds the units inside circles, sectors and rectangles on the ground. An update only lists the
 * units; a grid level is filled from that list when a search first needs it. Each shape is turned
 * into an upright box and an exact test: the box picks candidates by their place when listed, and
 * the test then judges their present position. Heights play no part.
 */
#include "engine/simulation/spatial/GridPartitionSystem.h"

#include <utility>

#include "engine/components/BehaviorComponents.h"
#include "engine/components/Components.h"
#include "engine/simulation/hooks/DebugCanvas.h"
#include "engine/simulation/hooks/DebugSwitches.h"

namespace QELM::Engine {

namespace {

constexpr int DebugLineCount = 20;
constexpr float DebugSeconds = 0.5f;

DebugCanvas* SearchCanvas() {
    return DebugSwitches::Current().DrawAllAreaSearch ? DebugCanvas::Current : nullptr;
}

// Picks the level by the larger half side in base cells: 0 whole cells give level 0, 1 gives level
// 1, and 2 or more give level 2.
int LevelFor(FP halfSize) {
    const int cells = (halfSize / GridPartitionSystem::BASE_CELL_SIZE).AsInt();
    if (cells == 0) {
        return 0;
    }
    return cells / 2 == 0 ? 1 : 2;
}

/// How far the unit reaches towards a search from its centre.
FP ReachOf(Entity unit, Proto::DistanceCheckModes mode, const EntityManager& entities) {
    // In the other modes a unit counts as the point at its centre.
    return mode == Proto::CHECK_CLOSEST_EDGE ? entities.Get<UnitStatsComponent>(unit).Radius
                                             : FP::Zero;
}

FP Squared(FP value) {
    return value * value;
}

}  // namespace

GridPartitionSystem::GridPartitionSystem() : System({.After = {"MoveSystem"}}) {}

// The candidates may hold a unit several times, or one that no longer exists; each live unit is
// tested once at most and kept in the order of first meeting. The candidate list is a member
// reused by each search, so `includes` must not start another search.
template <typename Test>
void GridPartitionSystem::Search(const FVector& center, FVector2 halfSize,
                                 std::vector<Entity>& found, Test includes) {
    m_tempUnitSet.clear();
    Level(LevelFor(FMath::Max(halfSize.x, halfSize.y)))
        .Collect(center.xz(), halfSize, m_registered, m_tempUnitSet);

    // A new number makes the marks of earlier searches stale at once, with no clearing. In search
    // 7, a unit's first meeting swaps its mark to 7, and the second reads 7 back and is dropped.
    ++m_searchCount;
    found.clear();
    for (const Entity unit : m_tempUnitSet) {
        // A removed unit must not be marked as met: a new one may have its index by now.
        const auto* position = Entities().TryGet<PositionComponent>(unit);
        if (position != nullptr &&
            std::exchange(m_lastMetIn[unit.Index], m_searchCount) != m_searchCount &&
            includes(position->Value, unit)) {
            found.push_back(unit);
        }
    }
}

std::vector<Entity> GridPartitionSystem::GetUnitsInCircle(
    const FVector& center, FP radius, Proto::DistanceCheckModes distanceCheckMode) {
    std::vector<Entity> found;
    GetUnitsInCircle(center, radius, distanceCheckMode, found);
    return found;
}

void GridPartitionSystem::GetUnitsInCircle(const FVector& center, FP radius,
                                           Proto::DistanceCheckModes distanceCheckMode,
                                           std::vector<Entity>& found) {
    if (DebugCanvas* canvas = SearchCanvas()) {
        canvas->DrawCircleWireFrame(ToVector(center), Platform::Direction::Forward,
                                    radius.AsFloat(), false, true, DebugLineCount, DebugSeconds);
    }
    // The box leaves out the unit's reach, since a unit is entered in each cell its footprint
    // touches. With radius 5, a unit of radius 1 at distance 5.5 is found by its edge (30.25
    // against 36) but not by its centre (against 25).
    Search(center, {radius, radius}, found, [&](const FVector& position, Entity unit) {
        return FVector2::DistanceSquared(position.xz(), center.xz()) <=
               Squared(radius + ReachOf(unit, distanceCheckMode, Entities()));
    });
}

std::vector<Entity> GridPartitionSystem::GetUnitsInCircleSector(
    const FVector& center, FVector orientation, FP angleDegrees, FP outerRadius, FP innerRadius,
    Proto::DistanceCheckModes distanceCheckMode) {
    std::vector<Entity> found;
    GetUnitsInCircleSector(center, orientation, angleDegrees, outerRadius, innerRadius,
                           distanceCheckMode, found);
    return found;
}

void GridPartitionSystem::GetUnitsInCircleSector(const FVector& center, FVector orientation,
                                                 FP angleDegrees, FP outerRadius, FP innerRadius,
                                                 Proto::DistanceCheckModes distanceCheckMode,
                                                 std::vector<Entity>& found) {
    orientation = orientation.x0z().normalized();
    if (DebugCanvas* canvas = SearchCanvas()) {
        canvas->DrawCircleSectorWireFrame(ToVector(center), innerRadius.AsFloat(),
                                          outerRadius.AsFloat(), ToVector(orientation),
                                          angleDegrees.AsFloat(), DebugLineCount, DebugSeconds);
    }
    // The sector opens equally to both sides of the orientation, so a unit may deviate by half the
    // angle: 90 degrees give a limit of cos 45, about 0.707. A smaller cosine means a wider
    // deviation.
    const FP cosHalf = FMath::Cos(angleDegrees * FMath::Deg2Rad * FP::Half);
    // Rounding must not cut a sliver out of the back of a full ring.
    const bool isFullRing = angleDegrees == 360;
    Search(center, {outerRadius, outerRadius}, found, [&](const FVector& position, Entity unit) {
        const FVector offset = (position - center).x0z();
        // The angle is judged by the unit's centre in each mode; reach counts only for the two
        // radii below.
        if (!isFullRing && FVector::Dot(offset.normalized(), orientation) < cosHalf) {
            return false;
        }
        const FP reach = ReachOf(unit, distanceCheckMode, Entities());
        const FP squared = offset.sqrMagnitude();
        // The near edge must lie within the outer radius and the far edge beyond the inner one. A
        // reach of at least the inner radius passes first, because squaring a negative difference
        // would lose its sign: inner 1 and reach 3 would demand a squared distance of 4 and drop a
        // unit at distance 1.
        return squared <= Squared(outerRadius + reach) &&
               (reach >= innerRadius || squared >= Squared(innerRadius - reach));
    });
}

std::vector<Entity> GridPartitionSystem::GetUnitsInRectangle(const FVector& center,
                                                             FVector orientation, FP width,
                                                             FP length, FP offsetForward,
                                                             FP offsetRight) {
    std::vector<Entity> found;
    GetUnitsInRectangle(center, orientation, width, length, offsetForward, offsetRight, found);
    return found;
}

void GridPartitionSystem::GetUnitsInRectangle(const FVector& center, FVector orientation, FP width,
                                              FP length, FP offsetForward, FP offsetRight,
                                              std::vector<Entity>& found) {
    orientation = orientation.x0z().normalized();
    const FVector right = FVector::Cross(FVector::up, orientation);
    const FVector middle = center + orientation * offsetForward + right * offsetRight;
    if (DebugCanvas* canvas = SearchCanvas()) {
        canvas->DrawRectangleWireFrame(ToVector(middle), ToVector(orientation), width.AsFloat(),
                                       length.AsFloat(), DebugSeconds);
    }

    // A rectangle covers the same ground when turned half round, so a southward one is flipped.
    // That keeps the cosine from going negative and shrinking the box.
    const FVector northward = orientation.z < 0 ? -orientation : orientation;
    const FP sine = FVector::Cross(northward, FVector::forward).magnitude();
    const FP cosine = FVector::Dot(northward, FVector::forward);
    // The upright box around the turned rectangle. With width 2 and length 10, facing along x, the
    // sine is 1 and the cosine 0, which gives half sizes of 5 and 1.
    const FVector2 halfSize(FP::Half * (length * sine + width * cosine),
                            FP::Half * (length * cosine + width * sine));

    const FVector toFront = orientation * (length / 2);
    const FVector toRight = right * (width / 2);
    // A centre must lie behind the front edge, ahead of the back edge and between the sides; the
    // edges themselves count as inside. With length 10, a unit 6 ahead of the middle gives 6 - 5 =
    // 1 and is out. Both axes are level, so a difference in height drops out of the products.
    Search(middle, halfSize, found, [&](const FVector& position, Entity) {
        const FVector offset = position - middle;
        return FVector::Dot(offset - toFront, orientation) <= 0 &&
               FVector::Dot(offset + toFront, -orientation) <= 0 &&
               FVector::Dot(offset - toRight, right) <= 0 &&
               FVector::Dot(offset + toRight, -right) <= 0;
    });
}

std::vector<Entity> GridPartitionSystem::GetChildrenUnits(Entity entity) const {
    std::vector<Entity> found;
    GetChildrenUnits(entity, found);
    return found;
}

void GridPartitionSystem::GetChildrenUnits(Entity entity, std::vector<Entity>& found) const {
    found.clear();
    // Read from the entity's own buffer, so this needs neither the grid nor an update.
    for (const auto& child : Entities().GetBuffer<ChildrenEntityBufferElement>(entity)) {
        found.push_back(child.ChildUnit);
    }
}

// Makes a unit findable before the next update lists the units afresh. The room is made first, so
// that the buckets suit the new count when the unit is entered.
void GridPartitionSystem::AddUnit(Entity entity, const FVector& position, FP radius) {
    Grow(1);
    Register(entity, position, radius);
}

void GridPartitionSystem::OnCreate() {
    m_entityQuery = GetEntityQuery<PositionComponent, UnitStatsComponent>();
    Grow(0);
}

void GridPartitionSystem::OnUpdate() {
    m_registered.clear();
    // Must precede the registering below: a level still marked as filled would take the new
    // entries on top of those of the last update.
    m_levelIsFilled.fill(false);
    m_bucketItemCount = 0;
    Grow(m_entityQuery.CalculateEntityCount());
    m_entityQuery.ForEach(
        [&](Entity unit, const PositionComponent& position, const UnitStatsComponent& stats) {
            Register(unit, position.Value, stats.Radius);
        });
}

void GridPartitionSystem::Grow(int addedUnits) {
    m_bucketItemCount += addedUnits;
    // Keeps at least four buckets per unit and 256 besides: 100 units need 656, so a size of 256
    // doubles to 1024. Doubling preserves the power of two that the levels require, and the size
    // never shrinks.
    while (m_currentBucketSize < 4 * m_bucketItemCount + 256) {
        m_currentBucketSize *= 2;
    }
    for (CellMap& level : m_unitMultiResolutionPosBucket) {
        level.Reserve(m_currentBucketSize);
    }
}

void GridPartitionSystem::Register(Entity entity, const FVector& position, FP radius) {
    // A search reads this by entity index without a check, so the room must exist before the unit
    // can become a candidate.
    if (entity.Index >= std::ssize(m_lastMetIn)) {
        m_lastMetIn.resize(entity.Index + 1);
    }
    m_registered.push_back({entity, position.xz(), radius});
    for (int level = 0; level < UNIT_BUCKET_RESOLUTION_LEVLES; ++level) {
        // A level not yet filled needs nothing now, as it will take the unit from the list when
        // first searched.
        if (m_levelIsFilled[level]) {
            m_unitMultiResolutionPosBucket[level].Add(m_registered.back());
        }
    }
}

CellMap& GridPartitionSystem::Level(int level) {
    CellMap& cells = m_unitMultiResolutionPosBucket[level];
    if (!m_levelIsFilled[level]) {
        cells.Clear();
        // Goes through the list in order, as later registrations do, so the level matches the list
        // that a search hands to it.
        for (const CellMap::Registration& unit : m_registered) {
            cells.Add(unit);
        }
        m_levelIsFilled[level] = true;
    }
    return cells;
}

}  // namespace QELM::Engine
