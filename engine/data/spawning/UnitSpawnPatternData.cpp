/*
 * Loads the spawn patterns in sorted order and finds them by name or id. The id of a pattern has
 * to be its index in the catalog, because GetPattern(int) uses it as one; Validate checks that.
 */
#include "engine/data/spawning/UnitSpawnPatternData.h"

#include "engine/data/catalog/NameOrder.h"

namespace QELM::Engine {

UnitSpawnPattern::UnitSpawnPattern(int id, std::string name, const Proto::SpawnPattern& record)
    : Id(id),
      m_name(std::move(name)),
      m_spawnInterval{record.interval().min(), record.interval().max()},
      m_dispersal{record.dispersal().min(), record.dispersal().max()} {}

void UnitSpawnPatternData::Load(const Proto::DataFile& file) {
    Reset(file.spawn_patterns().size());
    for (const auto& [name, record] : NameOrder::SortedEntries(file.spawn_patterns())) {
        AddNamed(name, std::make_unique<UnitSpawnPattern>(NextId(), name, record));
    }
}

bool UnitSpawnPatternData::Validate(SharedData& /*sharedData*/) {
    bool valid = true;
    // Starts at the nameless entry 0, whose default Id of 0 fits.
    for (int index = 0; index < NextId(); ++index) {
        if (const int id = At(index)->Id; id != index) {
            Log::Error(
                "Spawn Pattern Data Validation Failed: Id <{}> doesn't match with list index <{}>",
                id, index);
            valid = false;
        }
    }
    return valid;
}

const UnitSpawnPattern* UnitSpawnPatternData::GetPattern(std::string_view name) const {
    return FindOrReport(name, "Unit Spawn Pattern", "get pattern");
}

int UnitSpawnPatternData::GetPatternId(std::string_view name) const {
    const UnitSpawnPattern* pattern = GetPattern(name);
    // 0 is the nameless entry, so the result can be passed to GetPattern(int) even for an unknown
    // name.
    return pattern != nullptr ? pattern->Id : 0;
}

}  // namespace QELM::Engine
