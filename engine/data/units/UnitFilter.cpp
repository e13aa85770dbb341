/*
 * Converts target filters between their protobuf record and UnitFilter, and decides whether one
 * unit qualifies as a target for another. Both conversions walk one table of flag fields, and each
 * flag passes a check that throws on an unknown number; loading wraps that check so that a bad
 * flag is logged instead. Includes joins three groups of flag tests, on side, kind and state, and
 * a target has to pass them all.
 */
#include "engine/data/units/UnitFilter.h"

#include "platform/core/Errors.h"

namespace QELM::Engine::UnitFilterExtensions {
namespace {

using Record = Proto::SearchFilter;

// Ties one flag of UnitFilter to the record's getter and setter through member pointers, so that
// reading and writing can share the same table.
struct FlagField {
    UnitFilterFlag UnitFilter::*Member;
    Record::Flag (Record::*Get)() const;
    void (Record::*Set)(Record::Flag);
};

// A flag without a row here is neither read from a record nor written to one. The row alone does
// not make a flag count: one of the Accepts functions below has to test it too.
constexpr FlagField FlagFields[] = {
    {&UnitFilter::Player, &Record::player, &Record::set_player},
    {&UnitFilter::Ally, &Record::ally, &Record::set_ally},
    {&UnitFilter::Enemy, &Record::enemy, &Record::set_enemy},
    {&UnitFilter::Neutral, &Record::neutral, &Record::set_neutral},
    {&UnitFilter::Unit, &Record::unit, &Record::set_unit},
    {&UnitFilter::Missile, &Record::missile, &Record::set_missile},
    {&UnitFilter::Structure, &Record::structure, &Record::set_structure},
    {&UnitFilter::Air, &Record::air, &Record::set_air},
    {&UnitFilter::Ground, &Record::ground, &Record::set_ground},
    {&UnitFilter::Invulnerable, &Record::invulerable, &Record::set_invulerable},
    {&UnitFilter::Alive, &Record::alive, &Record::set_alive},
    {&UnitFilter::Stealth, &Record::stealth, &Record::set_stealth},
};

/// The two flag types number their values alike.
template <typename To>
To CheckedFlag(int number) {
    if (!Record::Flag_IsValid(number)) {
        throw Platform::ArgumentOutOfRangeError(fmt::format("Unhandled flag type: {}", number));
    }
    return static_cast<To>(number);
}

// The tests are joined with "and", so requiring both Player and Ally lets nothing through, since
// no target is both. With Enemy required and a searcher of team 1, a target of team 2 passes,
// while one of team 0 is neutral, not an enemy, and fails.
bool AcceptsSide(const UnitFilter& filter, const UnitComponent& self, const UnitComponent& target) {
    const bool samePlayer = target.PlayerId == self.PlayerId;
    const bool sameTeam = target.TeamId == self.TeamId;
    const bool neutral = target.TeamId == 0;
    return Accepts(filter.Player, samePlayer) && Accepts(filter.Ally, sameTeam && !samePlayer) &&
           Accepts(filter.Enemy, !sameTeam && !neutral) && Accepts(filter.Neutral, neutral);
}

bool AcceptsKind(const UnitFilter& filter, UnitType kind) {
    return Accepts(filter.Unit, kind == UnitType::Unit) &&
           Accepts(filter.Missile, kind == UnitType::Missile) &&
           Accepts(filter.Structure, kind == UnitType::Structure);
}

bool AcceptsState(const UnitFilter& filter, const UnitState& state) {
    return Accepts(filter.Invulnerable, state.Immortal.Count() != 0) &&
           Accepts(filter.Alive, !state[UnitStateFlags::Dead]) &&
           Accepts(filter.Ground, state[UnitStateFlags::Ground]) &&
           Accepts(filter.Air, state[UnitStateFlags::Air]) &&
           Accepts(filter.Stealth, state.Stealth.Count() != 0);
}

}  // namespace

UnitFilter ToUnitFilter(const Proto::SearchFilter& record) {
    UnitFilter filter;
    // Compares addresses, since protobuf returns this shared instance for an unset message field.
    // A copy of an absent record does not match and goes on to the reads below, which set both
    // sort orders to HIGHEST_FIRST.
    if (&record == &Record::default_instance()) {
        return filter;
    }
    filter.PrimarySortKey = record.primary_sort_keys().key();
    filter.PrimarySortOrder =
        record.has_primary_sort_keys() ? record.primary_sort_keys().order() : Record::HIGHEST_FIRST;
    filter.SecondarySortKey = record.secondary_sort_keys().key();
    filter.SecondarySortOrder = record.has_secondary_sort_keys()
                                    ? record.secondary_sort_keys().order()
                                    : Record::HIGHEST_FIRST;
    for (const FlagField& field : FlagFields) {
        filter.*field.Member = ReadFlag((record.*field.Get)());
    }
    return filter;
}

Proto::SearchFilter ToProto(const UnitFilter& filter) {
    Record record;
    for (const FlagField& field : FlagFields) {
        (record.*field.Set)(ToProto(filter.*field.Member));
    }
    return record;
}

UnitFilterFlag ToUnitFilterFlag(Proto::SearchFilter::Flag flag) {
    return CheckedFlag<UnitFilterFlag>(flag);
}

Proto::SearchFilter::Flag ToProto(UnitFilterFlag flag) {
    return CheckedFlag<Record::Flag>(static_cast<int>(flag));
}

UnitFilterFlag ReadFlag(Proto::SearchFilter::Flag flag) {
    // This value stands when the conversion throws inside the guard.
    UnitFilterFlag result = UnitFilterFlag::Allowed;
    Log::Guard([&] { result = ToUnitFilterFlag(flag); });
    return result;
}

bool Includes(const UnitFilter& filter, const UnitComponent& self, const UnitComponent& target,
              const UnitStatsComponent& targetStats) {
    return targetStats.EntityState == EntityState::Normal && AcceptsSide(filter, self, target) &&
           AcceptsKind(filter, target.UnitType()) && AcceptsState(filter, targetStats.UnitState);
}

}  // namespace QELM::Engine::UnitFilterExtensions
