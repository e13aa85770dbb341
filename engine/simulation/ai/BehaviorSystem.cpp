#include "engine/simulation/ai/BehaviorSystem.h"

#include <algorithm>
#include <span>
#include <tuple>

#include "engine/simulation/ai/Combat.h"
#include "engine/simulation/ai/ControllableAi.h"
#include "engine/simulation/ai/CreepAi.h"
#include "engine/simulation/ai/TowerAi.h"
#include "engine/simulation/ai/TroopAi.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/weapons/WeaponSystem.h"
#include "platform/core/Prefetch.h"

namespace QELM::Engine {
namespace {

/// How many units ahead the AI asks for a unit's own records, and then for its target's, which
/// it finds through the unit's behaviour and so only once that has arrived.
constexpr size_t OwnRecordsAhead = 8;
constexpr size_t TargetRecordsAhead = 4;

template <typename Rows>
struct OwnColumns;

/// The columns of one chunk behind a unit's own rows; empty for the types its units lack.
template <typename... Ts>
struct OwnColumns<Ai::RowsOf<Ts...>> {
    explicit OwnColumns(const Platform::Ecs::Chunk& chunk)
        : Columns(chunk.ComponentsIfAny<Ts>()...) {}

    template <typename T>
    std::span<T> Of() const {
        return std::get<std::span<T>>(Columns);
    }

    template <typename T>
    T* RowOf(size_t row) const {
        return Platform::Ecs::RowIfAny(Of<T>(), row);
    }

    Ai::RowsOf<Ts...> At(size_t row) const {
        Ai::RowsOf<Ts...> rows;
        (rows.template SetRow<Ts>(RowOf<Ts>(row)), ...);
        return rows;
    }

    std::tuple<std::span<Ts>...> Columns;
};

/// The columns of one chunk that nearly every step reads. The walk asks for a unit's rows ahead of
/// its step: its behaviour, whether it is alive, whether it is firing and its weapons' reach, its
/// weapon slots and a troop's link to its parent; and nearer to the step whether its target is
/// alive and where that stands. Its other rows come in walk order without being asked for: asking
/// for more than this only keeps the processor waiting for what is already on its way.
struct StepColumns {
    std::span<BehaviorComponent> Behaviors;
    OwnColumns<Ai::OwnRows> Own;

    [[gnu::always_inline]] void PrefetchOwn(size_t row) const {
        Platform::PrefetchWhole(Behaviors[row]);
        if (const auto* stats = Own.RowOf<UnitStatsComponent>(row)) {
            Platform::PrefetchWhole(*stats);
        }
        if (const auto* weapons = Own.RowOf<WeaponComponent>(row)) {
            Platform::Prefetch(&weapons->CurrentFiringWeaponId);
            Platform::PrefetchWhole(weapons->WeaponRangeModifier);
        }
        if (const auto* slots = Own.RowOf<Buffer<WeaponBufferElement>>(row)) {
            Platform::Prefetch<2>(slots->data());
        }
        if (const auto* troop = Own.RowOf<ChildrenComponent>(row)) {
            Platform::PrefetchWhole(*troop);
        }
    }

    [[gnu::always_inline]] void PrefetchTarget(const Ai::AiContext& world, size_t row) const {
        const Entity target = Behaviors[row].TargetEntity;
        if (target.IsNull()) {
            return;
        }
        if (const auto* stats = world.Entities.TryGet<UnitStatsComponent>(target)) {
            Platform::PrefetchWhole(*stats);
        }
        if (const auto* position = world.Entities.TryGet<PositionComponent>(target)) {
            Platform::PrefetchWhole(*position);
        }
    }
};

/// Whether an enabled weapon picks its own targets. Few units have one, and the others are passed
/// over without reading their state.
bool HasSelfAimingWeapon(const Ai::AiContext& world, const Buffer<WeaponBufferElement>& slots) {
    return std::ranges::any_of(slots, [&](const WeaponBufferElement& slot) {
        return slot.Enabled && world.Weapons.WeaponOf(slot).IndependentTargetAcquisition;
    });
}

void Think(Ai::AiUnit& unit) {
    switch (unit.Behavior.BehaviorType) {
        case BehaviorType::DoNothing: return;
        case BehaviorType::GenericControllableUnit:
            return Ai::UpdateGenericControllableBehavior(unit, /*isTdHero=*/false);
        case BehaviorType::TdHero:
            return Ai::UpdateGenericControllableBehavior(unit, /*isTdHero=*/true);
        case BehaviorType::TdHeroPet:
        case BehaviorType::TdTowerTroop: return Ai::UpdateTdTowerTroop(unit);
        case BehaviorType::TdTower:
        case BehaviorType::TdShip:
            Ai::UpdateTdTower(unit);
            Ai::UpdateBarracksTower(unit);
            return Ai::KeepTroopsInFormation(unit);
        case BehaviorType::TdCreep:
        case BehaviorType::TdCreepNoEngage: return Ai::UpdateTdCreep(unit, /*aggressive=*/false);
        case BehaviorType::TdCreepAggressive: return Ai::UpdateTdCreep(unit, /*aggressive=*/true);
        case BehaviorType::TdJungleCreep: return Ai::UpdateJungleCreep(unit);
    }
    throw Platform::Error(
        fmt::format("Unhandled behavior type {}", static_cast<int>(unit.Behavior.BehaviorType)));
}

}  // namespace

BehaviorSystem::BehaviorSystem()
    : ComponentSystemWithInitializer(
          {.After = {"ActionSystem"}, .Before = {"RegenerationSystem"}}) {}

BehaviorSystem::~BehaviorSystem() = default;

void BehaviorSystem::OnCreate() {
    m_behaviorQuery = GetEntityQuery<BehaviorComponent>();
}

void BehaviorSystem::InitializeCrossReferences() {
    m_context = std::make_unique<Ai::AiContext>(*this);
}

void BehaviorSystem::OnUpdate() {
    m_context->DeltaTime = m_context->Input.DeltaTime();
    m_context->ShipEntity = FindShip();
    for (const Platform::Ecs::Chunk& chunk : m_behaviorQuery.Chunks()) {
        const auto units = chunk.Entities();
        const auto behaviors = chunk.Components<BehaviorComponent>();
        const StepColumns columns{behaviors, OwnColumns<Ai::OwnRows>(chunk)};
        const auto slots = columns.Own.Of<Buffer<WeaponBufferElement>>();
        for (size_t row = 0; row < units.size(); ++row) {
            if (row + OwnRecordsAhead < units.size()) {
                columns.PrefetchOwn(row + OwnRecordsAhead);
            }
            if (row + TargetRecordsAhead < units.size()) {
                columns.PrefetchTarget(*m_context, row + TargetRecordsAhead);
            }
            Ai::AiUnit unit{*m_context, units[row], behaviors[row], &behaviors[row],
                            columns.Own.At(row)};
            Think(unit);
            if (slots.empty() || HasSelfAimingWeapon(*m_context, slots[row])) {
                Ai::HandleAllIndependentWeapons(unit);
            }
            behaviors[row] = unit.Behavior;
        }
    }
}

// Only the type of each behaviour is read, a cache line of each large record, and each test is
// quick: the walk asks for the types of units far ahead. It goes from the last unit to the first,
// so it ends at the first ship it meets, and otherwise leaves the first units' records at hand for
// the walk over all that follows it.
Entity BehaviorSystem::FindShip() const {
    constexpr size_t Ahead = 32;
    const auto chunks = m_behaviorQuery.Chunks();
    for (auto chunk = chunks.end(); chunk != chunks.begin();) {
        --chunk;
        const auto units = chunk->Entities();
        const auto behaviors = chunk->Components<BehaviorComponent>();
        for (size_t row = units.size(); row-- > 0;) {
            if (row >= Ahead) {
                Platform::Prefetch(&behaviors[row - Ahead].BehaviorType);
            }
            if (behaviors[row].BehaviorType == BehaviorType::TdShip) {
                return units[row];
            }
        }
    }
    return Entity::Null;
}

Entity BehaviorSystem::ShipEntity() const {
    return m_context->ShipEntity;
}

bool BehaviorSystem::IsUnitInTargetTurning(const FQuaternion& current, const FQuaternion& target,
                                           FP angle) {
    return FQuaternion::Angle(current.normalized(), target.normalized()) <= angle;
}

}  // namespace QELM::Engine
