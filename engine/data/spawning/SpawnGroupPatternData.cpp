/*
 * Reads the formations and gives them ids in sorted rather than file order. Load stores unit types
 * by name only, and Validate looks up their ids. WaveResolver calls Add for a sub-wave that names
 * a unit type, so that such a sub-wave is released through a group as well.
 */
#include "engine/data/spawning/SpawnGroupPatternData.h"

#include <algorithm>

#include "engine/data/SharedData.h"
#include "engine/data/catalog/ConsoleError.h"

namespace QELM::Engine {
namespace {

std::unique_ptr<SpawnGroupPattern> NewGroup(int id, std::string name,
                                            std::vector<SpawnGroupUnit> units) {
    // Has to be read before the units are moved below, since the iterator points into them. Delays
    // of 0, 1.5 and 0.5 give 1.5; a group without units gives 0.
    const auto last = std::ranges::max_element(units, {}, &SpawnGroupUnit::Delay);
    const FP longestDelay = last != units.end() ? last->Delay : FP(0);
    return std::make_unique<SpawnGroupPattern>(std::move(name), id, std::move(units), longestDelay);
}

}  // namespace

void SpawnGroupPatternData::Load(const Proto::DataFile& file) {
    Reset(file.spawn_pattern_groups().size());
    for (const auto& [name, record] : NameOrder::SortedEntries(file.spawn_pattern_groups())) {
        std::vector<SpawnGroupUnit> units;
        for (const Proto::SpawnGroupPatternUnit& unit : record.spawn_group_pattern()) {
            units.push_back({.Countdown = unit.delay(),
                             .UnitRef = DataReference(unit.unit()),
                             .Delay = unit.delay(),
                             .Offset = unit.offset()});
        }
        AddNamed(name, NewGroup(NextId(), name, std::move(units)));
    }
}

bool SpawnGroupPatternData::Validate(SharedData& sharedData) {
    bool valid = true;
    for (const auto& group : Items()) {
        for (SpawnGroupUnit& member : group->Pattern) {
            if (const UnitInfo* unit = sharedData.UnitTypeData.GetUnitInfo(member.UnitRef.Name)) {
                member.UnitRef.Id = unit->Id;
            } else {
                LogErrorAndEcho(
                    Platform::LogSubject::Defined(group->Name),
                    "Data Validation Failed: Spawn Group has invalid Unit reference.Group name: "
                    "<{}> and unit name is <{}>",
                    group->Name, member.UnitRef.Name);
                // The loop goes on, so one run reports each bad member.
                valid = false;
            }
        }
    }
    return valid;
}

int SpawnGroupPatternData::Add(const DataReference& unitRef) {
    // Countdown, Delay and Offset stay zero. The reference is copied as it stands, so a caller
    // that wants its id in the group sets it first.
    return AddUnnamed(NewGroup(NextId(), "[__Internal__] " + unitRef.Name, {{.UnitRef = unitRef}}))
        .Id;
}

}  // namespace QELM::Engine
