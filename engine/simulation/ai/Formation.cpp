/*
 * Places a parent's troops around their rally point and fits them around a hero. Each troop's link
 * holds two places: LocalPositionOffset, which a troop adds to its rally point, and
 * LocalPositionOffsetOrigin, the one to fall back to. CalcChildrenFormation writes both,
 * MakeRoomForHero lengthens the first by the second's length, and ResetTroopFormationByHero copies
 * the second back when the partnership ends.
 */
#include "engine/simulation/ai/Formation.h"

#include <iterator>

namespace QELM::Engine::Ai {
namespace {

constexpr FP MinimumSpacing = 0.1;

/// Where the first of so many troops stands, in spacings. More than these form a circle.
constexpr FVector FirstPlace[] = {{}, FVector::zero, FVector::right, FVector::forward, {1, 0, 1}};

}  // namespace

bool CalcChildrenFormation(const AiContext& world, Entity parent) {
    const EntityManager& entities = world.Entities;
    if (!entities.Exists(parent)) {
        return false;
    }
    const auto& troops = entities.GetBuffer<ChildrenEntityBufferElement>(parent);
    const int count = static_cast<int>(troops.size());
    const auto* partner = entities.TryGet<UnitStatsComponent>(
        entities.Get<BehaviorComponent>(parent).FormationPartner);
    if (count == 1 && partner != nullptr) {
        return false;
    }
    const bool circle = count >= std::ssize(FirstPlace);
    for (int index = 0; index < count; ++index) {
        const Entity troop = troops[index].ChildUnit;
        if (!entities.Exists(troop)) {
            // A vanished troop still counts in `count`, so its place stays empty.
            continue;
        }
        const FP diameter = 2 * entities.Get<UnitStatsComponent>(troop).Radius;
        const FP spacing = FMath::Max(diameter, MinimumSpacing);
        FP distance = spacing + (partner != nullptr ? partner->Radius : FP::Zero);
        if (circle) {
            const FP room = entities.Get<BehaviorComponent>(troop).DefenseRadius - diameter;
            distance = FMath::Min(distance * count * FP(0.25), room);
        }
        // The first place is turned about the vertical axis. Four troops take steps of 90 degrees
        // from {1, 0, 1}, the corners of a square; two take steps of 180 and stand opposite each
        // other.
        const FVector place = FQuaternion::AngleAxis(360 / count * index, FVector::up) *
                              (circle ? FVector::right : FirstPlace[count]);
        auto& link = entities.Get<ChildrenComponent>(troop);
        link.LocalPositionOffset = place * distance;
        link.LocalPositionOffsetOrigin = place * spacing;
    }
    return true;
}

void MakeRoomForHero(ChildrenComponent& troop, FP heroRadius, FP limit) {
    // The length starts from the origin, so repeated calls do not add up: 0.5 with a hero of
    // radius 0.4 gives 0.9 each time.
    const FP distance = FMath::Min(troop.LocalPositionOffsetOrigin.magnitude() + heroRadius, limit);
    troop.LocalPositionOffset = troop.LocalPositionOffset.normalized() * distance;
}

bool ResetTroopFormationByHero(const AiContext& world, Entity hero, BehaviorComponent& behavior) {
    const Entity barracks = behavior.FormationPartner;
    if (!world.Entities.Exists(barracks)) {
        return false;
    }
    ForEachTroop(world, barracks, [](Entity, ChildrenComponent& troop) {
        troop.LocalPositionOffset = troop.LocalPositionOffsetOrigin;
    });
    // The hero and the barracks name each other, so both ends are cleared.
    world.Entities.Get<BehaviorComponent>(barracks).FormationPartner = Entity::Null;
    behavior.FormationPartner = Entity::Null;
    world.Entities.Set(hero, behavior);
    return true;
}

}  // namespace QELM::Engine::Ai
