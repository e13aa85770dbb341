#pragma once

#include "engine/common/Types.h"
#include "engine/components/UnitComponent.h"
#include "engine/components/UnitStatsComponent.h"
#include "qelm/engine/effect.pb.h"

namespace QELM::Engine {

/// Whether a property does not matter, must hold, or must not hold.
enum class UnitFilterFlag { Allowed, Required, Excluded };

/// Which units qualify as targets, and in what order to take them. A default filter lets every
/// initialised unit through and does not sort.
struct UnitFilter {
    Proto::SearchFilter::FilterSortMethod PrimarySortKey{};
    Proto::SearchFilter::FilterSortOrder PrimarySortOrder{};
    Proto::SearchFilter::FilterSortMethod SecondarySortKey{};
    Proto::SearchFilter::FilterSortOrder SecondarySortOrder{};

    /// The searcher's own player.
    UnitFilterFlag Player{};
    /// Another player of the searcher's team.
    UnitFilterFlag Ally{};
    /// Another team, but never team 0.
    UnitFilterFlag Enemy{};
    /// Team 0.
    UnitFilterFlag Neutral{};
    UnitFilterFlag Unit{};
    UnitFilterFlag Missile{};
    UnitFilterFlag Structure{};
    UnitFilterFlag Air{};
    UnitFilterFlag Ground{};
    UnitFilterFlag Invulnerable{};
    UnitFilterFlag Alive{};
    UnitFilterFlag Stealth{};

    bool operator==(const UnitFilter&) const = default;
};

/// Sorting needs the world's components; the simulation adds it to this namespace.
namespace UnitFilterExtensions {

/// An absent record, which is what its getter returns when the field is unset, gives the default
/// filter.
UnitFilter ToUnitFilter(const Proto::SearchFilter& record);

/// The flags without the sort keys.
Proto::SearchFilter ToProto(const UnitFilter& filter);

/// Both throw an ArgumentOutOfRangeError for a number that is no flag.
UnitFilterFlag ToUnitFilterFlag(Proto::SearchFilter::Flag flag);
Proto::SearchFilter::Flag ToProto(UnitFilterFlag flag);

/// For loading, which bad data must not stop: a number that is no flag is logged and allows all.
UnitFilterFlag ReadFlag(Proto::SearchFilter::Flag flag);

/// Whether `flag` lets a unit through that has, or has not, the flag's property.
constexpr bool Accepts(UnitFilterFlag flag, bool hasProperty) {
    return flag == UnitFilterFlag::Allowed || (flag == UnitFilterFlag::Required) == hasProperty;
}

/// Whether `target` passes, as seen from `self`. Only units in the normal entity state can.
bool Includes(const UnitFilter& filter, const UnitComponent& self, const UnitComponent& target,
              const UnitStatsComponent& targetStats);

}  // namespace UnitFilterExtensions

}  // namespace QELM::Engine
