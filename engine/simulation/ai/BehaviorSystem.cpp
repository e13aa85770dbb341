#include "engine/simulation/ai/BehaviorSystem.h"

#include <algorithm>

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
        const auto slots = chunk.Has<Buffer<WeaponBufferElement>>()
                               ? chunk.Buffers<WeaponBufferElement>()
                               : std::span<Buffer<WeaponBufferElement>>();
        for (size_t row = 0; row < units.size(); ++row) {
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
