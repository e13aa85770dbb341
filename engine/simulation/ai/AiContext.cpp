/*
 * Gathers the systems that the AI works with and supplies the small checks and timers of a unit's
 * step. The cooldowns change only the step's own copy of the behaviour, while SetAttackTarget also
 * stores it, so that other units see the new target at once.
 */
#include "engine/simulation/ai/AiContext.h"

#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/core/TagSystem.h"
#include "engine/simulation/hooks/ActorEventSink.h"
#include "engine/simulation/movement/MoveSystem.h"
#include "engine/simulation/movement/PathfindingSystem.h"
#include "engine/simulation/spatial/GridPartitionSystem.h"
#include "engine/simulation/weapons/WeaponSystem.h"

namespace QELM::Engine::Ai {
namespace {

constexpr FP CorpseSeconds = 0.5;

void CountDown(FP& timer, FP deltaTime) {
    // The last step may overshoot, as 0.1 less 0.25 leaves -0.15, and the timer then stays there.
    // Test for zero or less, not for zero.
    if (timer > 0) {
        timer -= deltaTime;
    }
}

}  // namespace

AiContext::AiContext(Platform::Ecs::System& owner)
    : Entities(owner.Entities()),
      PostUpdateCommands(owner.PostUpdateCommands()),
      Actors(ActorEventSink::Of(owner.GetWorld())),
      Shared(owner.GetWorld().GetExistingSystem<SharedDataSystem>()),
      Grid(owner.GetWorld().GetExistingSystem<GridPartitionSystem>()),
      Actions(owner.GetWorld().GetExistingSystem<ActionSystem>()),
      Weapons(owner.GetWorld().GetExistingSystem<WeaponSystem>()),
      Input(owner.GetWorld().GetExistingSystem<InputSystem>()),
      Tags(owner.GetWorld().GetExistingSystem<TagSystem>()),
      Pathfinding(owner.GetWorld().GetExistingSystem<PathfindingSystem>()),
      Movement(owner.GetWorld().GetExistingSystem<MoveSystem>()) {}

// The unit must have stats; for one that may have vanished, use TargetIsValid.
bool IsUnitDead(const AiContext& world, Entity unit) {
    return world.Entities.Get<UnitStatsComponent>(unit).Dead();
}

bool TargetIsValid(const AiContext& world, Entity target) {
    const auto* stats = world.Entities.TryGet<UnitStatsComponent>(target);
    return stats != nullptr && !stats->Dead();
}

bool RemoveIfDead(const AiUnit& unit) {
    AiContext& world = unit.World;
    if (!unit.IsDead()) {
        return false;
    }
    auto* corpse = world.Entities.TryGet<DeadTimerComponent>(unit.Self);
    if (corpse == nullptr) {
        // The component arrives when the command buffer is played back, so the countdown begins in
        // a later update.
        world.PostUpdateCommands.AddComponent(unit.Self, DeadTimerComponent{CorpseSeconds});
    } else if (corpse->Timer > 0) {
        corpse->Timer -= world.DeltaTime;
        // The timer passes zero only once, and from then on the branch above is skipped, so the
        // removal is queued a single time.
        if (corpse->Timer <= 0) {
            world.Actions.EnqueueRemoveUnitAction(unit.Self, unit.Self);
        }
    }
    return true;
}

void UpdateSearchCooldown(AiUnit& unit) {
    CountDown(unit.Behavior.SearchCoolDown, unit.World.DeltaTime);
}

void UpdateResetCooldown(AiUnit& unit) {
    CountDown(unit.Behavior.ResetCoolDown, unit.World.DeltaTime);
}

bool UnitIsIdle(const AiUnit& unit) {
    // A dead target still counts as a target for as long as its corpse exists.
    return !unit.Exists(unit.Behavior.TargetEntity) && !unit.IsFiring() && !unit.IsMoving();
}

void SetAttackTarget(AiUnit& unit, Entity target) {
    unit.Behavior.TargetEntity = target;
    unit.Store();
}

}  // namespace QELM::Engine::Ai
