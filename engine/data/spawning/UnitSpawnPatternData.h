#pragma once

#include "engine/data/catalog/Catalog.h"

namespace QELM::Engine {

/// The pacing and the spread of a sub-wave's groups.
class UnitSpawnPattern {
public:
    UnitSpawnPattern() = default;
    UnitSpawnPattern(int id, std::string name, const Proto::SpawnPattern& record);

    const std::string& Name() const { return m_name; }

    /// The random part of the pause between two groups, in seconds.
    const FRangeInterval& SpawnInterval() const { return m_spawnInterval; }

    /// Where across the lane a group enters: 0 is the left edge, 1 the right.
    const FRangeInterval& Dispersal() const { return m_dispersal; }

    int Id = 0;

private:
    std::string m_name;
    FRangeInterval m_spawnInterval{};
    FRangeInterval m_dispersal{};
};

/// The spawn patterns. Entry 0 has no name and zero ranges.
class UnitSpawnPatternData final : public Catalog<UnitSpawnPattern> {
public:
    UnitSpawnPatternData() : Catalog(std::make_unique<UnitSpawnPattern>()) {}

    void Load(const Proto::DataFile& file) override;
    bool Validate(SharedData& sharedData) override;

    const UnitSpawnPattern& GetPattern(int id) const { return *At(id); }
    const std::string& GetPatternName(int id) const { return At(id)->Name(); }

    /// These log an unknown name, and give null or 0.
    const UnitSpawnPattern* GetPattern(std::string_view name) const;
    int GetPatternId(std::string_view name) const;
};

}  // namespace QELM::Engine
