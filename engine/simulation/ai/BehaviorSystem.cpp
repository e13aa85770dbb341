#include "engine/simulation/ai/BehaviorSystem.h"

#include <algorithm>
#include <span>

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

/// How many units ahead the AI fetches weapon slots.
constexpr size_t SlotsAhead = 4;
/// How many units ahead the AI fetches the unit's own records and its target's.
constexpr size_t RecordsAhead = 4;

/// Asks for every cache line of a record, which may straddle two. Inlined by force: a function
/// that only gives hints counts as doing nothing, and its calls would be dropped.
template <typename T>
[[gnu::always_inline]] inline void PrefetchWhole(const T& record) {
    const auto* bytes = reinterpret_cast<const char*>(&record);
    Platform::Prefetch(bytes);
    Platform::Prefetch(bytes + sizeof(T) - 1);
}

template <typename T>
std::span<T> ColumnOr(const Platform::Ecs::Chunk& chunk) {
    return chunk.Has<T>() ? chunk.Components<T>() : std::span<T>();
}

/// Asks for what nearly every step reads first: whether the unit is alive, whether it is firing
/// and its weapons' reach, and whether its target is alive and where it stands. These records
/// are large, or belong to another unit, and so would each miss the cache when read.
[[gnu::always_inline]] inline void PrefetchStep(const Ai::AiContext& world,
                                                const BehaviorComponent& behavior,
                                                const UnitStatsComponent* stats,
                                                const WeaponComponent* weapon) {
    if (stats != nullptr) {
        PrefetchWhole(*stats);
    }
    if (weapon != nullptr) {
        Platform::Prefetch(&weapon->CurrentFiringWeaponId);
        PrefetchWhole(weapon->WeaponRangeModifier);
    }
    if (!behavior.TargetEntity.IsNull()) {
        if (const auto* target = world.Entities.TryGet<UnitStatsComponent>(behavior.TargetEntity)) {
            PrefetchWhole(*target);
        }
        if (const auto* at = world.Entities.TryGet<PositionComponent>(behavior.TargetEntity)) {
            PrefetchWhole(*at);
        }
    }
}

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
        const auto slots = ColumnOr<Buffer<WeaponBufferElement>>(chunk);
        const auto stats = ColumnOr<UnitStatsComponent>(chunk);
        const auto weapons = ColumnOr<WeaponComponent>(chunk);
        for (size_t row = 0; row < units.size(); ++row) {
            if (const size_t ahead = row + RecordsAhead; ahead < units.size()) {
                PrefetchStep(*m_context, behaviors[ahead],
                             ahead < stats.size() ? &stats[ahead] : nullptr,
                             ahead < weapons.size() ? &weapons[ahead] : nullptr);
            }
            // Every step reads the unit's weapon slots, which lie apart on the heap: ask for those
            // of a unit further on now.
            if (row + SlotsAhead < slots.size()) {
                Platform::Prefetch(slots[row + SlotsAhead].data());
            }
            Ai::AiUnit unit{*m_context, units[row], behaviors[row]};
            Think(unit);
            if (slots.empty() || HasSelfAimingWeapon(*m_context, slots[row])) {
                Ai::HandleAllIndependentWeapons(unit);
            }
            behaviors[row] = unit.Behavior;
        }
    }
}

Entity BehaviorSystem::FindShip() const {
    Entity ship;
    m_behaviorQuery.ForEach([&](Entity entity, const BehaviorComponent& behavior) {
        if (behavior.BehaviorType == BehaviorType::TdShip) {
            ship = entity;
        }
    });
    return ship;
}

Entity BehaviorSystem::ShipEntity() const {
    return m_context->ShipEntity;
}

bool BehaviorSystem::IsUnitInTargetTurning(const FQuaternion& current, const FQuaternion& target,
                                           FP angle) {
    return FQuaternion::Angle(current.normalized(), target.normalized()) <= angle;
}

}  // namespace QELM::Engine
