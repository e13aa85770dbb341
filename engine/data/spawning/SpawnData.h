#pragma once

#include "engine/data/catalog/Catalog.h"
#include "engine/data/spawning/Wave.h"

namespace QELM::Engine {

/// The waves, numbered in the order of play rather than by name. Entry 0 is an empty wave.
///
/// Unlike the other catalogs this one changes: the battle uses its waves up, so a restart has to
/// load the level again.
class SpawnData final : public Catalog<Wave> {
public:
    SpawnData() : Catalog(std::make_unique<Wave>()) {}

    void Load(const Proto::DataFile& file) override;

    /// Fails on an unknown pattern. Adds groups to the group catalog, so that is validated later.
    bool Validate(SharedData& sharedData) override;

    Wave& GetWave(int id) { return *At(id); }
    const Wave& GetWave(int id) const { return *At(id); }

    /// Logs an unknown name.
    Wave* GetWave(std::string_view name) { return FindOrReport(name, "Spawn", "get Wave"); }

    /// In the order of play.
    std::vector<std::string> GetAllWaveNames() const { return Names(); }

    int GetWaveAmount() const { return NextId() - 1; }
};

}  // namespace QELM::Engine
