/*
 * Ranks units by up to two sort keys, sorts them and cuts the list to the wanted length.
 * `SortAndKeepFirst` measures each unit once through two `Comparator`s, runs `Quicksort` over the
 * ranks and writes the leading units back; `Sort` is the same with the full length. The incoming
 * order, the choice of pivot and the order of swaps together decide how ties come out, so a change
 * to one of them can change the result.
 */
#include "engine/simulation/evaluators/UnitSort.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/components/Components.h"
#include "engine/components/MovementComponents.h"

namespace QELM::Engine::UnitFilterExtensions {
namespace {

using Method = Proto::SearchFilter;

/// One sort key of a filter. It ranks a unit once, where comparing would measure it many times.
class Comparator {
public:
    Comparator(Method::FilterSortMethod key, Method::FilterSortOrder order,
               const EntityManager& entities, const FVector& searchCenter)
        : m_key(key), m_order(order), m_entities(entities), m_searchCenter(searchCenter) {
        // An unknown key is reported once here, not for each unit. `Measure` then gives 0 for it,
        // which leaves the order to the other key.
        if (!Method::FilterSortMethod_IsValid(key)) {
            Log::Error("Unhandled area search sort method <{}>.", static_cast<int>(key));
        }
    }

    /// Lower ranks come first.
    int64_t Rank(Entity unit) const {
        const int64_t value = Measure(unit).Raw();
        // The complement reverses the order: raw values 5 and 3 become -6 and -4, so 5 comes
        // first. Unlike a negation, it cannot overflow for the smallest value.
        return m_order == Method::HIGHEST_FIRST ? ~value : value;
    }

private:
    FP Measure(Entity unit) const {
        switch (m_key) {
            case Method::TARGET_PRIORITY:
                return m_entities.Get<UnitStatsComponent>(unit).TargetPriority;
            case Method::REMAINING_PATH_DISTANCE:
                return m_entities.Get<WaypointsMoveComponent>(unit).RemainingDistance();
            case Method::DISTANCE_TO_SEARCH_CENTER: return DistanceToEdge(unit);
            case Method::HEALTH_VALUE: return m_entities.Get<UnitHealthComponent>(unit).CurHealth;
            case Method::HEALTH_FRACTION:
                return m_entities.Get<UnitHealthComponent>(unit).Fraction();
            case Method::VITALS: return Vitals(unit);
            case Method::VITALS_FRACTION: return Vitals(unit) / MaxVitals(unit);
            case Method::ENGAGED:
                return Compare(m_entities.Get<BehaviorComponent>(unit).EngageStatus,
                               EngageStatus::None);
            default: return FP::Zero;
        }
    }

    FP DistanceToEdge(Entity unit) const {
        const FP distance =
            FVector2::Distance(m_searchCenter.xz(), m_entities.Get<PositionComponent>(unit).xz());
        // A center inside the unit's radius counts as distance 0: at distance 3 with radius 5 the
        // result is 0, not -2, so units that cover the center tie.
        return FMath::Max(distance - m_entities.Get<UnitStatsComponent>(unit).Radius, FP::Zero);
    }

    FP Vitals(Entity unit) const {
        return m_entities.Get<UnitHealthComponent>(unit).CurHealth +
               m_entities.Get<UnitShieldComponent>(unit).CurShield;
    }

    FP MaxVitals(Entity unit) const {
        return m_entities.Get<UnitHealthComponent>(unit).MaxHealth +
               m_entities.Get<UnitShieldComponent>(unit).MaxShield;
    }

    const Method::FilterSortMethod m_key;
    const Method::FilterSortOrder m_order;
    const EntityManager& m_entities;
    const FVector m_searchCenter;
};

struct RankedUnit {
    /// By the primary key, then the secondary. An unused key ranks all units alike.
    std::pair<int64_t, int64_t> Rank;
    Entity Unit;
};

/// Splits lo..hi around its middle unit, and gives the bounds of the run that ties with it.
std::pair<int, int> Partition(std::span<RankedUnit> list, int lo, int hi) {
    // A copy, since the swaps below may move the middle unit.
    const auto pivot = list[(lo + hi) / 2].Rank;
    int lt = lo;
    int gt = hi;
    // Units A, B, C with ranks 5, 5, 1 end as C, B, A: C changes places with A at the front, which
    // reverses the two that tie.
    for (int i = lo; i <= gt;) {
        if (list[i].Rank < pivot) {
            std::swap(list[i++], list[lt++]);
        } else if (pivot < list[i].Rank) {
            // `i` stays, because the unit that comes in from `gt` has not been compared yet.
            std::swap(list[i], list[gt--]);
        } else {
            ++i;
        }
    }
    return {lt, gt};
}

/// Partitions never exchange units, so skipping those from `wanted` on changes nothing before it.
void Quicksort(std::span<RankedUnit> list, int lo, int hi, int wanted) {
    while (lo < hi && lo < wanted) {
        const auto [lt, gt] = Partition(list, lo, hi);
        // The run lt..gt is already in place, so just its two sides remain: the left one recurses,
        // the right one continues the loop. With `wanted` 2 and `gt` 4, `lo` becomes 5 and the
        // right side stays unsorted.
        Quicksort(list, lo, lt - 1, wanted);
        lo = gt + 1;
    }
}

}  // namespace

void Sort(const UnitFilter& filter, std::vector<Entity>& units, const EntityManager& entities,
          const FVector& center) {
    SortAndKeepFirst(filter, units, entities, center, static_cast<int>(units.size()));
}

void SortAndKeepFirst(const UnitFilter& filter, std::vector<Entity>& units,
                      const EntityManager& entities, const FVector& center, int count) {
    const int size = static_cast<int>(units.size());
    // A negative count empties the list, and one above the size keeps all units.
    const int kept = std::clamp(count, 0, size);
    const bool hasKey =
        filter.PrimarySortKey != Method::NONE || filter.SecondarySortKey != Method::NONE;
    // Without a key the incoming order stands, and the cut below keeps its first units.
    if (hasKey && size > 1) {
        const Comparator primary(filter.PrimarySortKey, filter.PrimarySortOrder, entities, center);
        const Comparator secondary(filter.SecondarySortKey, filter.SecondarySortOrder, entities,
                                   center);
        // Kept between sorts, which never nest, so that sorting allocates nothing.
        static std::vector<RankedUnit> ranked;
        ranked.clear();
        for (const Entity unit : units) {
            ranked.push_back({{primary.Rank(unit), secondary.Rank(unit)}, unit});
        }
        Quicksort(ranked, 0, size - 1, kept);
        std::ranges::transform(std::span(ranked).first(kept), units.begin(), &RankedUnit::Unit);
    }
    units.resize(kept);
}

}  // namespace QELM::Engine::UnitFilterExtensions
