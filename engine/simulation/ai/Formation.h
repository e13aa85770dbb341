#pragma once

#include "engine/simulation/ai/AiContext.h"

/// Where troops stand around their rally point. A hero can be the partner of one barracks, whose
/// troops then make room and stand around it.
namespace QELM::Engine::Ai {

/// Calls `visit(troop, link)` for each of the parent's troops that still exists.
template <typename Visitor>
void ForEachTroop(const AiContext& world, Entity parent, Visitor visit) {
    for (const auto& [troop] : world.Entities.GetBuffer<ChildrenEntityBufferElement>(parent)) {
        if (auto* link = world.Entities.TryGet<ChildrenComponent>(troop)) {
            visit(troop, *link);
        }
    }
}

/// Places two troops side by side, three on a triangle, four on a square and more on a circle.
/// False, with nothing changed, without the parent, or for a single troop beside a partner.
bool CalcChildrenFormation(const AiContext& world, Entity parent);

/// Moves a troop's place outwards by the hero's radius, but no farther than `limit`.
void MakeRoomForHero(ChildrenComponent& troop, FP heroRadius, FP limit);

/// Ends the hero's partnership and stores `behavior`, its state. False when it has none.
bool ResetTroopFormationByHero(const AiContext& world, Entity hero, BehaviorComponent& behavior);

}  // namespace QELM::Engine::Ai
