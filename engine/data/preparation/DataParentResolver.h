#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/common/Types.h"
#include "qelm/engine/data.pb.h"
#include "schema/records/Maps.h"

/// A record may name a parent of its own kind and state only what differs from it. This completes
/// such records, after the modules are merged and before the defaults are applied.
namespace QELM::Engine::DataParentResolver {

/// Does the units, abilities, actors, weapons, behaviours and effects, in place. A parent that
/// does not exist is ignored.
void ResolveDataParenting(Proto::DataFile& data);

/// The child laid over a copy of the parent: its fields win, and its lists follow the parent's.
/// The result names no parent.
Proto::Unit MergeUnit(const Proto::Unit& parent, const Proto::Unit& child);
Proto::Ability MergeAbility(const Proto::Ability& parent, const Proto::Ability& child);
Proto::Actor MergeActor(const Proto::Actor& parent, const Proto::Actor& child);
Proto::Weapon MergeWeapon(const Proto::Weapon& parent, const Proto::Weapon& child);
Proto::Behavior MergeBehavior(const Proto::Behavior& parent, const Proto::Behavior& child);
Proto::Effect MergeEffect(const Proto::Effect& parent, const Proto::Effect& child);
Proto::SpawnWave MergeSpawnWave(const Proto::SpawnWave& parent, const Proto::SpawnWave& child);

/// The records of one map by name, as Records::Index gives them.
template <typename T>
using RecordIndex = std::unordered_map<std::string_view, T*>;

/// Completes the record `name` and its ancestors. `merge` has to clear the parent field, which is
/// what keeps a record from being merged twice. A cycle is logged and cut where it closes.
template <typename T, typename ParentOf, typename Merge>
void Resolve(const RecordIndex<T>& records, std::string_view name, ParentOf parentOf, Merge merge) {
    std::vector<T*> lineage{records.at(name)};
    std::unordered_set<const T*> seen{lineage.back()};
    while (true) {
        T& eldest = *lineage.back();
        const std::string& parentName = std::invoke(parentOf, eldest);
        const auto parent = parentName.empty() ? records.end() : records.find(parentName);
        if (parent == records.end()) {
            break;
        }
        if (!seen.insert(parent->second).second) {
            Log::Error("[DataError] {} {} inherits from itself. The cycle is cut.",
                       T::descriptor()->name(), parentName);
            eldest = merge(T(), eldest);
            break;
        }
        lineage.push_back(parent->second);
    }
    for (size_t i = lineage.size() - 1; i > 0; --i) {
        *lineage[i - 1] = merge(*lineage[i], *lineage[i - 1]);
    }
}

/// Completes every record of the map, in the map's order, so that a cycle is cut at the same place
/// in every run.
template <typename Entry, typename ParentOf, typename Merge>
void Resolve(Records::OrderedMap<Entry>& map, ParentOf parentOf, Merge merge) {
    const auto records = Records::Index(map);
    for (const Entry& entry : map) {
        Resolve(records, entry.key(), parentOf, merge);
    }
}

}  // namespace QELM::Engine::DataParentResolver
