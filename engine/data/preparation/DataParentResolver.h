#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/common/Types.h"
#include "platform/core/Text.h"
#include "qelm/engine/data.pb.h"
#include "schema/records/Maps.h"

/// A record may name a parent of its own kind and state only what differs from it. This completes
/// such records, after the modules are merged and before the defaults are applied.
namespace QELM::Engine::DataParentResolver {

/// A record that names a parent that is not there: the record's kind ("Unit", "Weapon", ...), its
/// name, the parent's name, and the name of that kind closest to the parent's, if one is close.
struct MissingParent {
    std::string_view Kind;
    std::string_view Record;
    std::string_view Parent;
    std::optional<std::string> Nearest;
};
using MissingParentCallback = std::function<void(const MissingParent&)>;

/// Does the units, abilities, actors, weapons, behaviours and effects, in place. A parent that
/// does not exist is ignored, as though none were named, and told to `missing` when it is given.
void ResolveDataParenting(Proto::DataFile& data, const MissingParentCallback& missing = {});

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
void Resolve(
    const RecordIndex<T>& records, std::string_view name, ParentOf parentOf, Merge merge,
    const std::function<void(std::string_view record, std::string_view parent)>& missing = {}) {
    std::vector<T*> lineage{records.at(name)};
    std::unordered_set<const T*> seen{lineage.back()};
    while (true) {
        T& eldest = *lineage.back();
        const std::string& parentName = std::invoke(parentOf, eldest);
        const auto parent = parentName.empty() ? records.end() : records.find(parentName);
        if (parent == records.end()) {
            // Only the record itself is told of: an ancestor's own is told when it comes round.
            if (!parentName.empty() && lineage.size() == 1 && missing) {
                missing(name, parentName);
            }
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
void Resolve(Records::OrderedMap<Entry>& map, ParentOf parentOf, Merge merge,
             const MissingParentCallback& missing = {}) {
    using T = Records::ValueOf<Entry>;
    const auto records = Records::Index(map);
    // Working out the nearest name costs a pass over the names, so only the first few get one.
    constexpr int MostHints = 16;
    int hints = 0;
    const auto tell = [&](std::string_view record, std::string_view parent) {
        MissingParent told{T::descriptor()->name(), record, parent, std::nullopt};
        if (hints++ < MostHints) {
            std::vector<std::string_view> names;
            for (const Entry& entry : map) {
                names.emplace_back(entry.key());
            }
            told.Nearest = Platform::Text::Nearest(parent, names);
        }
        missing(told);
    };
    for (const Entry& entry : map) {
        if (missing) {
            Resolve(records, entry.key(), parentOf, merge, tell);
        } else {
            Resolve(records, entry.key(), parentOf, merge);
        }
    }
}

}  // namespace QELM::Engine::DataParentResolver
