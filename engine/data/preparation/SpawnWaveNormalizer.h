#pragma once

#include <optional>
#include <string>

#include "engine/data/catalog/Catalog.h"
#include "engine/data/preparation/DataNormalizer.h"

namespace QELM::Engine {

/// Turns the old maps of lanes and sub-waves into lists, and names everything by its position:
/// "Wave01", "L01", "L01.G01". Every file counts from "Wave01", so a later module's waves replace
/// an earlier one's.
class SpawnWaveNormalizer {
public:
    static void Normalize(Proto::DataFile& file, DataNormalizer& normalizer);

private:
    explicit SpawnWaveNormalizer(std::string_view source) : m_source(source) {}

    /// The new name of each of a wave's sub-waves, by its old id.
    using NewNames = NameMap<std::string>;

    /// Stops at a wave with two sub-waves of one id, and then leaves the waves' keys alone.
    void RenameAll(Proto::DataFile& file);

    std::optional<NewNames> PlanNames(const Proto::SpawnWave& wave, const std::string& waveName);
    void Rename(Proto::SpawnWave& wave, const std::string& waveName,
                const NewNames& newNames) const;

    /// A free-form name counts only within its lane, so a wait for another lane finds nothing.
    std::string OldId(const std::string& laneId, const std::string& name) const;

    std::string_view m_source;
    /// Set for the rest of the file by the first name that has the positional form.
    bool m_alreadyNormalized = false;
};

}  // namespace QELM::Engine
