#pragma once

#include <array>
#include <vector>

#include "engine/simulation/SystemBases.h"
#include "engine/simulation/spatial/CellMap.h"
#include "qelm/engine/effect.pb.h"

namespace QELM::Engine {

/// Finds units by area on the ground; heights are ignored. Cells are those of the last update, but
/// the exact test uses live positions. Each unit is listed once, in the order first met, and the
/// dead, the uninitialised and missiles are listed too.
class GridPartitionSystem final : public Platform::Ecs::System {
public:
    using Label = SimulationGroup;

    static constexpr int BASE_CELL_SIZE = 2;
    static constexpr int CELL_SIZE_L1 = 4;
    static constexpr int CELL_SIZE_L2 = 8;
    static constexpr int UNIT_BUCKET_RESOLUTION_LEVLES = 3;

    GridPartitionSystem();

    std::vector<Entity> GetUnitsInCircle(const FVector& center, FP radius,
                                         Proto::DistanceCheckModes distanceCheckMode);

    /// `angleDegrees` is the whole opening. A unit's radius counts for the ring, not for the angle.
    std::vector<Entity> GetUnitsInCircleSector(const FVector& center, FVector orientation,
                                               FP angleDegrees, FP outerRadius, FP innerRadius,
                                               Proto::DistanceCheckModes distanceCheckMode);

    /// The units whose centres are inside. `length` runs along the orientation.
    std::vector<Entity> GetUnitsInRectangle(const FVector& center, FVector orientation, FP width,
                                            FP length, FP offsetForward = {}, FP offsetRight = {});

    std::vector<Entity> GetChildrenUnits(Entity entity) const;

    // The same, replacing the contents of `found`; with a list that is kept they allocate nothing.
    void GetUnitsInCircle(const FVector& center, FP radius,
                          Proto::DistanceCheckModes distanceCheckMode, std::vector<Entity>& found);
    void GetUnitsInCircleSector(const FVector& center, FVector orientation, FP angleDegrees,
                                FP outerRadius, FP innerRadius,
                                Proto::DistanceCheckModes distanceCheckMode,
                                std::vector<Entity>& found);
    void GetUnitsInRectangle(const FVector& center, FVector orientation, FP width, FP length,
                             FP offsetForward, FP offsetRight, std::vector<Entity>& found);
    void GetChildrenUnits(Entity entity, std::vector<Entity>& found) const;

    /// Makes a new unit findable before the next update.
    void AddUnit(Entity entity, const FVector& position, FP radius);

private:
    void OnCreate() override;
    void OnUpdate() override;

    void Grow(int addedUnits);
    void Register(Entity entity, const FVector& position, FP radius);
    /// The level's cells, filled with the registered units on the first search since the update.
    CellMap& Level(int level);

    /// The units around a box for which `includes(position, unit)` holds.
    template <typename Test>
    void Search(const FVector& center, FVector2 halfSize, std::vector<Entity>& found,
                Test includes);

    std::array<CellMap, UNIT_BUCKET_RESOLUTION_LEVLES> m_unitMultiResolutionPosBucket{
        CellMap(BASE_CELL_SIZE), CellMap(CELL_SIZE_L1), CellMap(CELL_SIZE_L2)};
    /// Where each unit stood at the update, and those added since, in order. Many frames search
    /// at one or two levels only, so a level is filled when a search first needs it.
    std::vector<CellMap::Registration> m_registered;
    std::array<bool, UNIT_BUCKET_RESOLUTION_LEVLES> m_levelIsFilled{};
    int m_bucketItemCount = 0;
    int m_currentBucketSize = 512;
    EntityQuery m_entityQuery;

    /// The candidates of the search under way.
    std::vector<Entity> m_tempUnitSet;
    /// By entity index, the number of the last search that met the unit.
    std::vector<uint64_t> m_lastMetIn;
    uint64_t m_searchCount = 0;
};

}  // namespace QELM::Engine
