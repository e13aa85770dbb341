/*
 * Follows actor records through to what is drawn: the clip and speed of a model, its look, and
 * where models, missiles and beams stand. The tests queue events, step the stage and read the
 * components or animators behind a node. Events queued before a step are handled together in it,
 * and several tests rest on that. The expected numbers fit sixteen steps a second, a "muzzle" two
 * units up and a "chest" one unit up.
 */
#include "engine/simulation/core/InputSystem.h"
#include "tests/engine/presentation/ActorTest.h"

namespace QELM::Engine::Presentation {
namespace {

class ModelActors : public ActorTest {
protected:
    static constexpr int Attack = 0;

    /// The clip that was last started, and its speed.
    auto Playing(const ActorNode& node) const {
        return std::pair(Get<ModelActorAnimationStateComponent>(node).PreviousClipId,
                         ModelOf(node).Speed);
    }

    // Writes the simulated position directly, without a walk event; the model follows in the next
    // step.
    void MoveTo(Entity unit, int x) { Entities().Get<PositionComponent>(unit).Value.x = x; }
};

TEST_F(ModelActors, ARulesClipIsStretchedAndHoldsOffWalkingUntilItStopsOrEnds) {
    OpenActors(R"({"dummy": {"unitActor": {"walkAnimationSpeed": 2, "events": [
        {"actorTerm": {"unitWeaponStart": {}}, "actions": [{"playAnimation": {}}]},
        {"actorTerm": {"unitWeaponStop": {}}, "actions": [{"stopAnimation": {}}]},
        {"actorTerm": {"animationFinish": {}}, "actions": [{"shakeCamera": {}}]},
        {"actorTerm": {"unitDeath": {}}, "actions": [{"playAnimation": {"clipId": 1}}]}]}}})");
    const Entity unit = Show();
    const ActorNode& node = Node(unit);
    const auto swing = [&] {
        // The last argument is the time to fill: the figure's attack lasts 1 second, so 2 seconds
        // give speed 0.5.
        Actors().EnqueueUnitWeaponStartEvent(unit, WeaponId("sword"), {}, {}, 2);
        Step();
    };
    EXPECT_EQ(Playing(node), std::pair(Clips::Idle, 1.0f));

    swing();
    Actors().EnqueueUnitWalkEvent(unit, {}, 3);
    // This stop also fits the unitWeaponStop term, which names no weapon, yet it must not end the
    // sword's clip.
    Actors().EnqueueUnitWeaponStopEvent(unit, WeaponId("bow"), {});
    Step();
    EXPECT_EQ(Playing(node), std::pair(Attack, 0.5f));
    Actors().EnqueueUnitWeaponStopEvent(unit, WeaponId("sword"), {});
    Step();
    // The walk that was held back starts now: speed 3 over a walkAnimationSpeed of 2 gives 1.5.
    EXPECT_EQ(Playing(node), std::pair(Clips::Walk, 1.5f));

    swing();
    // Stretched to 2 seconds, the clip takes about 32 steps: it still runs after 1 + 28 and is
    // over after 49. Its end gives the one shake, so the clip that was stopped earlier did not
    // count as finished.
    Step(28);
    EXPECT_EQ(Playing(node).first, Attack);
    Step(20);
    EXPECT_EQ(Playing(node).first, Clips::Walk);
    EXPECT_EQ(Camera.Shakes, 1);

    TheWorld->GetExistingSystem<InputSystem>().SetFastForwardTimeScale(2);
    Step();
    EXPECT_EQ(Playing(node).second, 3);

    Actors().EnqueueUnitDeathEvent(unit, {});
    // Both events fall into one step; the clip of dying stays, and the attack asked for after it
    // only leaves an error.
    swing();
    EXPECT_EQ(Playing(node).first, Clips::Die);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("another animation after dead")));
}

TEST_F(ModelActors, EachVariantIsStretchedByTheLengthOfItsOwnClip) {
    OpenActors(R"({"extra": {"modelActor": {
        "resource": {"type": "GpuAnimation", "name": "Figure"},
        "additionalResources": [{"type": "GpuAnimation", "name": "Giant"}],
        "events": [{"actorTerm": {"unitSpawn": {}}, "actions": [{"create": {}}]},
                   {"actorTerm": {"unitWeaponStart": {}}, "actions": [{"playAnimation": {}}]}]}}})");
    std::vector<Entity> units;
    // Each unit gets one of the two resources, so a dozen make it likely that both turn up. The
    // set below folds repeats into one entry for each resource and speed.
    std::generate_n(std::back_inserter(units), 12, [&] { return Show(); });
    std::set<std::pair<std::string, float>> speeds;
    for (const Entity unit : units) {
        Actors().EnqueueUnitWeaponStartEvent(unit, WeaponId("sword"), {}, {}, 1);
        Step();
        const ActorNode& extra = Node(unit, "extra");
        speeds.emplace(extra.Resource->Name, ModelOf(extra).Speed);
    }
    // The time to fill is 1 second, so the giant's own clip must last 2.
    EXPECT_THAT(speeds, ElementsAre(std::pair("Figure", 1.0f), std::pair("Giant", 2.0f)));
}

TEST_F(ModelActors, AMissingResourceIsLoggedOnceAndTheActorStillHostsOthers) {
    // The null deletes the resource of "dummy", which leaves a host without a model whose chest
    // site still works.
    OpenActors(R"({
      "dummy": {"unitActor": {"resource": null, "events": [{"actorTerm": {"actorCreate": {}},
        "actions": [{"create": {"actor": "lost", "hostSite": "chest"}}]}]}},
      "lost": {"modelActor": {"resource": {"type": "ParticleAnimation", "name": "Gone"}}}})");
    // Drops whatever opening the module logged, so the check below sees only what the two units
    // caused.
    Logged.Clear();
    Show();
    EXPECT_THAT(PlaceOf(Node(Show(), "lost")), IsAt(0, 1, 0));
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Particle resource Gone could not be found (used in actor lost)."));
    EXPECT_EQ(Models->UnitCount() + Effects->UnitCount(), 0);
}

// The model ignores a mesh effect that the collection lacks, but an action naming one still takes
// the place of a look asked for earlier in the same update.
TEST_F(ModelActors, LooksReachTheModelAndAnUnknownMeshEffectOverridesOnlyWhatIsPending) {
    OpenActors(R"({"dummy": {"unitActor": {"events": [
        {"actorTerm": {"actorCreate": {}}, "actions": [
            {"setTintColor": {"color": {"r": 510, "g": 51}}}, {"setVisibility": {"actor": "chest"}},
            {"setModelScale": {"modelScale": 2.5}}, {"setMeshEffect": {"effect": "Frozen"}}]},
        {"actorTerm": {"unitWeaponStart": {}}, "actions": [
            {"setMeshEffect": {"effect": "Unheard of"}}]},
        {"actorTerm": {"unitWeaponStop": {}}, "actions": [
            {"setMeshEffect": {"effect": "Poisoned"}}, {"setMeshEffect": {"effect": "Unheard of"}}]}]}}})");
    const Entity unit = Show();
    const auto& model = ModelOf(Node(unit));
    // Colour parts are divided by 255 without a cap: 510 gives 2 and 51 gives 0.2. A missing blue
    // is 0, but a missing alpha is 1.
    EXPECT_EQ(model.TintColor, Vector4(2, 0.2f, 0, 1));
    // Naming the site "chest" reaches the actor that has it, and a visibility left out means
    // hidden.
    EXPECT_FALSE(model.IsVisibale());
    EXPECT_EQ(model.Scale, Vector3(2.5f));
    const int frozen = Models->GetMeshEffectId("Frozen");
    ASSERT_GT(frozen, 0);
    // Were "Poisoned" missing from the collection, the last check would pass without proving
    // anything.
    ASSERT_GT(Models->GetMeshEffectId("Poisoned"), 0);
    EXPECT_EQ(model.CurrentCacheVariationId, frozen);

    Actors().EnqueueUnitWeaponStartEvent(unit, WeaponId("sword"), {}, {}, 1);
    Step();
    EXPECT_EQ(model.CurrentCacheVariationId, frozen) << "an unknown look alone";
    Actors().EnqueueUnitWeaponStopEvent(unit, WeaponId("sword"), {});
    Step();
    EXPECT_EQ(model.CurrentCacheVariationId, frozen) << "a known look, then an unknown one";
}

TEST_F(ModelActors, WhatHangsOnASiteFollowsInTheSameUpdateUnlessItIsDetached) {
    OpenActors(R"({
      "flash": {"parent": "blank", "modelActor": {"hostSite": "muzzle", "hostSiteOperations": ["north"],
        "events": [{"actorTerm": {"actorCreate": {}}, "actions": [{"create": {"actor": "glow"}}]}]}},
      "glow": {"parent": "blank"},
      "hit": {"actionActor": {"effect": "hit", "launchModel": "flash", "launchSite": "nowhere",
        "impactModel": "blank", "impactModelDetached": true, "targetSite": "chest",
        "targetSiteOperations": ["unknown", "east"]}}})");
    const Entity unit = Show();
    MoveTo(unit, 1);
    // The model settles at x 1 first, so a place left over from the previous update would show as
    // 1 instead of 2.
    Step(3);
    MoveTo(unit, 2);
    Actors().EnqueueActionEvent(EffectId("hit"), EntityTarget(unit), EntityTarget(unit));
    Step();
    EXPECT_EQ(Trees(unit), "dummy(flash(glow) blank)");
    // The 2 in x is the unit's new place and the 4 comes from "north". The height is that of the
    // muzzle, the flash's own site, since the launch site "nowhere" does not exist.
    EXPECT_THAT(PlaceOf(Node(unit, "glow")), IsAt(2, 2, 4));

    MoveTo(unit, 10);
    Step();
    EXPECT_THAT(PlaceOf(Node(unit, "glow")), IsAt(10, 2, 4));
    // Detached, it keeps the place where it was made: x is 2 + 4 from "east", and the height is
    // the chest's. The unknown operation ahead of "east" is passed over.
    EXPECT_THAT(PlaceOf(Node(unit, "blank")), IsAt(6, 1, 0));

    Actors().EnqueueUnitRemoveEvent(unit, {});
    Step(2);
    EXPECT_THAT(PlaceOf(Node(unit, "glow")), IsAt(10, 2, 4));
}

TEST_F(ModelActors, NewSiteOperationsFadeInAndAnInterruptedFadeStaysNearItsHost) {
    OpenActors(R"({
      "ahead": {"siteOperation": {"offset": {"z": 4, "orientation": "EVENT_ORIENTATION"}}},
      "dummy": {"unitActor": {"events": [{"actorTerm": {"unitWeaponStart": {}}, "actions": [
        {"setSiteOperations": {"siteOperations": ["ahead"], "duration": 0.5}}]}]}}})");
    // The unit stands far from the origin, so a fade that mixed up world places and offsets would
    // pull the actor away from x 100.
    const Entity unit = Show("dummy", {100, 0});
    Actors().EnqueueUnitWeaponStartEvent(unit, 0, {}, FVector(0, 0, -1), 0);
    Step(4);
    // Half of the 0.5 seconds is over, hence half of the offset, which the event's direction turns
    // from 4 to -4.
    EXPECT_THAT(PlaceOf(Node(unit)), IsAt(100, 0, -2));

    Actors().EnqueueUnitWeaponStartEvent(unit, 0, {}, FVector(0, 0, 1), 0);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        EXPECT_NEAR(PlaceOf(Node(unit)).x.AsFloat(), 100, 0.01) << frame;
    }
    EXPECT_THAT(PlaceOf(Node(unit)), IsAt(100, 0, 4));
}

TEST_F(ModelActors, AMissileIsDrawnFromSiteToSiteAndShowsItsImpactOnArrival) {
    OpenActors(R"({"shoot": {"actionActor": {"effect": "shoot", "launchSite": "muzzle",
        "targetSite": "chest", "impactModel": "early",
        "additionalModels": [{"impactModel": "blank", "beamModel": "unknown"}]}},
        "early": {"parent": "blank"}})");
    const Entity shooter = Show();
    const Entity victim = Show("dummy", {8, 0});
    Actions().EnqueueEffect(EffectId("shoot"), EffectCaster::OtherCaster(shooter, Entities()),
                            shooter, victim);
    Step();
    // The impact model of an additional entry shows at launch already, while "early" from the main
    // entry waits for the arrival.
    EXPECT_EQ(Trees(victim), "dummy(blank)");

    Entity missile;
    Entities().ForEach([&](Entity entity, const UnitComponent&) {
        missile = entity != shooter && entity != victim ? entity : missile;
    });
    for (int frame = 0; frame < 12; ++frame) {
        const FP flown = Entities().Get<PositionComponent>(missile).Value.x;
        // The height falls from 2 at the muzzle to 1 at the chest over 8 units: at x 4 the missile
        // is drawn at 1.5.
        EXPECT_THAT(PlaceOf(Node(missile, "shot")), IsAt(flown, 2 - flown / 8, 0)) << frame;
        Step();
    }
    Step(8);
    EXPECT_EQ(Trees(victim), "dummy(blank early)");
}

TEST_F(ModelActors, WhatHangsOnAMissileBeforeItIsLaunchedFollowsItOneUpdateLate) {
    OpenActors(R"({
      "shot": {"unitActor": {"events": [{"actorTerm": {"actorCreate": {}},
        "actions": [{"create": {"actor": "trail", "hostSite": "chest"}}]}]}},
      "trail": {"parent": "blank"},
      "shoot": {"actionActor": {"effect": "shoot", "launchSite": "muzzle", "targetSite": "chest"}}})");
    const Entity shooter = Show();
    const Entity victim = Show("dummy", {8, 0});
    const Entity missile = Show("shot", {1, 0});
    const ActorNode& shot = Node(missile, "shot");
    const auto chest = [&] {
        const auto& state = Get<ModelActorStateComponent>(shot);
        FVector position;
        FQuaternion rotation;
        HostSite{.Offset = {0, 1, 0}}.CalculatePosition(state.Position, state.Rotation, position,
                                                        rotation);
        return position;
    };
    EXPECT_THAT(PlaceOf(Node(missile, "trail")), IsAt(1, 1, 0));

    // The launch puts the missile above its ends, and so after the trail.
    Actors().EnqueueLaunchMissileEvent(EffectId("shoot"), missile, EntityTarget(shooter),
                                       EntityTarget(victim));
    for (int frame = 0; frame < 4; ++frame) {
        const FVector before = chest();
        // Without a move in each frame the delay of one update would not show.
        MoveTo(missile, 2 + frame);
        Step();
        EXPECT_EQ(PlaceOf(Node(missile, "trail")), before) << frame;
        EXPECT_NE(chest(), before) << frame;
    }
}

TEST_F(ModelActors, ABeamSpansItsSitesWithOnlyTheLastOperationOfAnEnd) {
    OpenActors(R"({"ray": {"modelActor": {"resource": {"type": "BeamAnimation", "name": "Zap"}}},
        "hit": {"actionActor": {"effect": "hit", "beamModel": "ray", "launchSite": "muzzle",
                                "targetSiteOperations": ["east", "north"]}}})");
    const Entity unit = Show();
    const Entity unseen = Show("other");
    // The target has no actor, so this action draws no beam.
    Actors().EnqueueActionEvent(EffectId("hit"), EntityTarget(unit), EntityTarget(unseen));
    Actors().EnqueueActionEvent(EffectId("hit"), EntityTarget(unit), LocationTarget({5, 0, 0}));
    MoveTo(unit, -3);
    Step();
    ASSERT_EQ(Beams->UnitCount(), 1);
    // The beam starts where the muzzle is in this step, not where it was when the event was queued
    // before the move.
    EXPECT_EQ(Beams->FindAnimator(1)->RootPosition(), Vector3(-3, 2, 0));
    Entities().ForEach([](const ModelActorComponent& model, const ModelActorStateComponent& state) {
        if (model.HostType == ModelActorHostType::Beam) {
            // Only "north" adds its 4; with "east" as well, x would be 9.
            EXPECT_THAT(state.TargetActorPosition, IsAt(5, 0, 4));
        }
    });
}

}  // namespace
}  // namespace QELM::Engine::Presentation
