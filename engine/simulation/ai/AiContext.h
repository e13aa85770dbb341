#pragma once

#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/components/BehaviorComponents.h"
#include "engine/components/Components.h"
#include "engine/components/MovementComponents.h"
#include "engine/components/TagComponents.h"
#include "engine/components/WeaponComponent.h"
#include "engine/simulation/SystemBases.h"

namespace QELM::Engine {
class ActionSystem;
class GridPartitionSystem;
class InputSystem;
class MoveSystem;
class PathfindingSystem;
class SharedDataSystem;
class TagSystem;
class WeaponSystem;
}  // namespace QELM::Engine

/// The routines behind BehaviorSystem. Distances and directions are along the ground unless a
/// routine says otherwise.
namespace QELM::Engine::Ai {

/// Degrees: how nearly a troop must face a new rally point before it sets off.
inline constexpr FP UnitMoveAngle = 70;
/// Degrees: how nearly a unit must face an enemy before it attacks or approaches.
inline constexpr FP UnitAttackAngle = 5;
/// Seconds between searches for an enemy.
inline constexpr FP AiSearchPeriod = 0.5;
/// Seconds of quiet after which a unit goes home.
inline constexpr FP AiResetPeriod = 1;

/// The last turn toward a point that Facing worked out, from where to where, with its angle
/// from the rotation that unit had. In a crowd on one spot the next unit asks the same.
struct FacingMemo {
    FVector From;
    FVector To;
    bool Is2D = false;
    std::optional<FQuaternion> Wanted;
    bool Known = false;

    FQuaternion Rotation;
    /// Degrees, between Wanted and Rotation.
    FP Angle;
    bool AngleKnown = false;
};

/// The world as the AI sees it.
struct AiContext {
    /// All of the world's systems must exist.
    explicit AiContext(Platform::Ecs::System& owner);

    EntityManager& Entities;
    /// Played back when the AI's update ends.
    Platform::Ecs::EntityCommandBuffer& PostUpdateCommands;
    ActorEventSink& Actors;
    SharedDataSystem& Shared;
    GridPartitionSystem& Grid;
    ActionSystem& Actions;
    WeaponSystem& Weapons;
    InputSystem& Input;
    TagSystem& Tags;
    PathfindingSystem& Pathfinding;
    MoveSystem& Movement;

    // Renewed for every update.
    FP DeltaTime;
    Entity ShipEntity;

    /// Of the enemy search under way; kept so that searching allocates nothing.
    std::vector<Entity> Candidates;
    FacingMemo LastFacing;
};

/// A unit's own rows of the components that its step reads most, each null when the walk over the
/// units does not have it at hand. They spare the step a look-up of the unit in the store, whose
/// entry lies at random in memory once the crowd is large.
template <typename... Ts>
class RowsOf {
public:
    template <typename T>
    static constexpr bool Holds = (std::is_same_v<T, Ts> || ...);

    template <typename T>
    T* Row() const {
        return std::get<T*>(m_rows);
    }
    template <typename T>
    void SetRow(T* row) {
        std::get<T*>(m_rows) = row;
    }

private:
    std::tuple<Ts*...> m_rows{};
};

using OwnRows = RowsOf<UnitStatsComponent, PositionComponent, RotationComponent, TurningComponent,
                       MovementComponent, WaypointsMoveComponent, WeaponComponent,
                       Buffer<WeaponBufferElement>, Buffer<UnitTagBufferElement>, ChildrenComponent,
                       UnitComponent, UnitCommandComponent, Buffer<ChildrenEntityBufferElement>>;

/// The unit whose turn it is.
///
/// A step works on a copy of the unit's state, which is stored when the step ends and wherever a
/// routine says so. That is no mere caution: whether two units are engaged is read from their
/// stored states, so it matters when a change becomes visible.
struct AiUnit {
    /// A component of this unit, or of another.
    template <typename T>
    T& Get() const {
        if constexpr (OwnRows::Holds<T>) {
            if (T* row = Own.Row<T>()) {
                return *row;
            }
        }
        return World.Entities.Get<T>(Self);
    }
    template <typename T>
    T& Get(Entity other) const {
        return World.Entities.Get<T>(other);
    }

    bool Exists(Entity other) const { return World.Entities.Exists(other); }
    FVector Position() const { return PositionOf(Self); }
    FVector PositionOf(Entity other) const { return Get<PositionComponent>(other).Value; }
    FP RadiusOf(Entity other) const { return Get<UnitStatsComponent>(other).Radius; }
    Buffer<WeaponBufferElement>& WeaponSlots() const { return Get<Buffer<WeaponBufferElement>>(); }

    bool IsFiring() const { return Get<WeaponComponent>().IsFiring(); }
    bool IsMoving() const { return Get<MovementComponent>().MoveType != MoveType::Idle; }
    bool WeaponsAreSuppressed() const {
        return static_cast<bool>(Get<UnitStatsComponent>().UnitState.SuppressWeapon);
    }

    void Store() const { StoredBehavior() = Behavior; }
    /// The unit's state as others see it.
    BehaviorComponent& StoredBehavior() const {
        return Stored != nullptr ? *Stored : Get<BehaviorComponent>();
    }
    /// Whether the unit is dead, read from the row at hand when there is one.
    bool IsDead() const { return Get<UnitStatsComponent>().Dead(); }

    AiContext& World;
    const Entity Self;
    BehaviorComponent Behavior;
    /// The unit's own rows when the walk over the units has them at hand, which spares a look-up
    /// of the unit in the store; they must stay in place for the whole step.
    BehaviorComponent* Stored = nullptr;
    OwnRows Own;
};

bool IsUnitDead(const AiContext& world, Entity unit);

/// Whether the target exists and is not dead.
bool TargetIsValid(const AiContext& world, Entity target);

/// Whether the unit is dead; its corpse is then removed after half a second.
bool RemoveIfDead(const AiUnit& unit);

void UpdateSearchCooldown(AiUnit& unit);
void UpdateResetCooldown(AiUnit& unit);

/// No target, no swing and no walk.
bool UnitIsIdle(const AiUnit& unit);

/// Stores the unit's state.
void SetAttackTarget(AiUnit& unit, Entity target);

}  // namespace QELM::Engine::Ai
