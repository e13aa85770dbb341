#pragma once

#include "engine/data/catalog/Catalog.h"
#include "engine/data/catalog/DataReference.h"

namespace QELM::Engine {

struct SpawnGroupUnit {
    /// Starts as `Delay`; the spawner counts it down in a copy of its own.
    FP Countdown{};
    /// Keeps id 0 when the unit type is unknown: there is then nothing to spawn.
    DataReference UnitRef;
    /// Seconds after the group's release.
    FP Delay{};
    /// World units towards the lane's right edge.
    FP Offset{};
};

/// A formation that is released at once.
struct SpawnGroupPattern {
    std::string Name;
    int Id = 0;
    std::vector<SpawnGroupUnit> Pattern;
    FP LongestDelay{};
};

/// The spawn groups. Entry 0 has no name and no units.
class SpawnGroupPatternData final : public Catalog<SpawnGroupPattern> {
public:
    SpawnGroupPatternData() : Catalog(std::make_unique<SpawnGroupPattern>()) {}

    void Load(const Proto::DataFile& file) override;

    /// Fails on an unknown unit type.
    bool Validate(SharedData& sharedData) override;

    /// Appends a group of this one unit and returns its id. It cannot be found by name.
    int Add(const DataReference& unitRef);

    const SpawnGroupPattern& GetGroup(int id) const { return *At(id); }

    /// Null for an unknown name; nothing is logged.
    const SpawnGroupPattern* GetGroup(std::string_view name) const { return Find(name); }
};

}  // namespace QELM::Engine
