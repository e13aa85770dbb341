/*
 * Ties the parts of the action system to the systems of their world and answers a few common
 * questions about units. The constructor looks up each system once and keeps a reference, so the
 * systems must outlive the context. The queries go through those references on each call and store
 * nothing, except that TroopsOf borrows its list from the UnitLists pool.
 */
#include "engine/simulation/actions/ActionContext.h"

#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/abilities/AbilitySystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/ai/BehaviorSystem.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/core/TagSystem.h"
#include "engine/simulation/effects/EffectSystem.h"
#include "engine/simulation/movement/MoveSystem.h"
#include "engine/simulation/spatial/GridPartitionSystem.h"
#include "engine/simulation/spawning/SpawnSystem.h"
#include "engine/simulation/ui/UiStateSystem.h"

namespace QELM::Engine {

// Members are built in the order of their declaration, not of this list. The parts made from *this
// come before Missiles and UnitLists, so their constructors may keep the reference but must not
// use those two yet.
ActionContext::ActionContext(ActionSystem& actions)
    : Actions(actions),
      Entities(actions.Entities()),
      Input(actions.GetWorld().GetExistingSystem<InputSystem>()),
      Actors(ActorEventSink::Of(actions.GetWorld())),
      Shared(actions.GetWorld().GetExistingSystem<SharedDataSystem>()),
      Grid(actions.GetWorld().GetExistingSystem<GridPartitionSystem>()),
      Spawner(actions.GetWorld().GetExistingSystem<SpawnSystem>()),
      PersistentEffects(actions.GetWorld().GetExistingSystem<EffectSystem>()),
      Abilities(actions.GetWorld().GetExistingSystem<AbilitySystem>()),
      Tags(actions.GetWorld().GetExistingSystem<TagSystem>()),
      Ai(actions.GetWorld().GetExistingSystem<BehaviorSystem>()),
      Ui(actions.GetWorld().GetExistingSystem<UiStateSystem>()),
      Movement(actions.GetWorld().GetExistingSystem<MoveSystem>()),
      Expressions(actions.GetWorld()),
      Missiles(actions.GetWorld()) {}

SharedData& ActionContext::Data() const {
    return Shared.SharedData();
}

// Handed out by reference, so that all callers draw from one sequence.
FRandom& ActionContext::Random() const {
    return Shared.Random();
}

// Reads the UnitComponent without a test, so a caller that is not sure of it checks first, as
// EntityDebugName does.
const UnitInfo* ActionContext::TypeOf(Entity unit) const {
    const UnitTypeData& types = Data().UnitTypeData;
    const int typeId = Entities.Get<UnitComponent>(unit).TypeId();
    return types.Exists(typeId) ? types.GetUnitInfo(typeId) : nullptr;
}

// Existence is tested only while copying; a troop may still vanish during the caller's walk.
ListPool<Entity>::Lease ActionContext::TroopsOf(Entity parent) {
    auto troops = UnitLists.Take();
    for (const auto& [troop] : Entities.GetBuffer<ChildrenEntityBufferElement>(parent)) {
        if (Entities.Exists(troop)) {
            troops->push_back(troop);
        }
    }
    return troops;
}

std::string ActionContext::EntityDebugName(Entity entity) const {
    if (!Entities.Exists(entity)) {
        return "(null)";
    }
    const UnitInfo* type = Entities.Has<UnitComponent>(entity) ? TypeOf(entity) : nullptr;
    // A unit whose type id is not in the catalog also ends up as "(not_a_unit)".
    return type != nullptr ? type->Name : "(not_a_unit)";
}

}  // namespace QELM::Engine
