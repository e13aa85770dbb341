/*
 * Writes small effect assets, loads them through the managers and follows units from spawn to
 * removal, checking ids, tints, playback, pooling and draw counts. The fixture lists four effects,
 * one for each type from 0 to 3; a test that needs others writes them before it loads its manager.
 * Time moves on as the tests run frames or seconds, so the order of playing, waiting and checking
 * matters.
 */
#include "animation/effects/MiscAnimator.h"
#include "animation/effects/ParticleAnimator.h"
#include "animation/effects/TrailAnimator.h"
#include "animation/effects/TrailManager.h"
#include "platform/tween/TransformTweens.h"
#include "tests/animation/AnimationTest.h"

namespace QM_AnimationSystem {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

// The properties follow a comma, so they must not be empty or the JSON would not parse. The 4 by 4
// grid gives a flipbook 16 frames, on which the expected frame numbers rest.
std::string Sheet(std::string_view properties, std::string_view shader = "Effect/Flipbook") {
    return fmt::format(
        R"({{"Shader": "{}", "Properties": {{"_RowCount": 4, "_ColCount": 4, {}}}}})", shader,
        properties);
}

// The single child is the one that ChildOf fetches.
std::string Misc(std::string_view kind) {
    return fmt::format(
        R"({{"Components": {{"{}": {{"TotalTime": 1}}}}, "Children": [{{"Name": "mesh"}}]}})",
        kind);
}

class EffectTest : public AnimationTest<Tests::SceneTest> {
protected:
    EffectTest() {
        WriteEffect("Blast", 0, Sheet(R"("_Duration": 2)"));
        WriteEffect("Sparks", 1, R"({"Children": [{"Name": "Emitter", "Components": {
            "ParticleSystem": {"Duration": 0.25, "Lifetime": 0.25, "Bursts": [{"Count": 3}],
                               "StartColor": "#FF0000"}}}]})");
        WriteEffect("Streak", 2, R"({"Components": {"TrailRenderer": {"StartWidth": 0.5}}})");
        WriteEffect("Ring", 3, Misc("MiscIndicator"));
    }

    template <typename Animator>
    static Animator& AnimatorOf(const AnimationManager& manager, int unitId) {
        // The unit must be alive. For an animator of another kind the cast throws std::bad_cast,
        // which fails the test.
        return dynamic_cast<Animator&>(*manager.FindAnimator(unitId));
    }

    static Platform::Transform& ChildOf(const AnimationManager& manager, int unitId) {
        return AnimatorOf<MiscAnimator>(manager, unitId).Instance()->GetTransform().Child(0);
    }

    static int Spawn(AnimationManager& manager, int typeId = 0) {
        return manager.SpawnNewUnit(typeId, 0, Origin, Upright);
    }
};

TEST_F(EffectTest, UnitIdsCarryTheTypeAndDeadOnesAreHarmless) {
    auto& effects = Load<ParticleManager>({"Ring", "Streak", "Sparks", "Blast"});
    std::vector<int> ids;
    // These index the loaded names, which run opposite to the effect types: 3 is Blast, of type 0.
    // An id is a multiple of 4 plus the effect type, counted separately for each type, so Blast
    // gets 4, Sparks 5, Streak 6, Ring 7 and the second Blast 8.
    for (const int typeId : {3, 2, 1, 0, 3}) {
        ids.push_back(Spawn(effects, typeId));
    }
    EXPECT_THAT(ids, ElementsAre(4, 5, 6, 7, 8));

    // The first four are live until their first removal here; the other four belong to no unit.
    // Only 8 is left at the end.
    for (const int id : {4, 5, 6, 7, -1, -4, 0, 101}) {
        effects.RemoveUnit(id);
        effects.RemoveUnit(id);
        effects.PlayClip(id, 2);
        effects.UpdateUnitTransform(id, Vector3(1), Upright);
        EXPECT_FALSE(effects.IsFinishPlaying(id));
        EXPECT_EQ(effects.GetAttachmentMatrix(id, 0), Matrix4(1));
    }
    EXPECT_EQ(effects.UnitCount(), 1);
    EXPECT_THAT(Logged.Errors(), ElementsAre());
}

TEST_F(EffectTest, WhatCannotLoadIsLoggedAndTheRestStillDoes) {
    WriteEffect("Lost", 1, "");
    WriteEffect("Hollow", 2, "{}");
    // WriteEffect has no folder for type 5, so the JSON has to stay empty.
    WriteEffect("Odd", 5, "");
    WriteEffect("Unpainted", 0, "");
    auto& effects =
        Load<ParticleManager>({"Lost", "Unlisted", "Hollow", "Sparks", "Odd", "Unpainted"});

    // A flipbook's sheet that does not load goes unmentioned; its flipbooks are never drawn.
    EXPECT_THAT(Logged.Errors(),
                ElementsAre("Unlisted not exists please check", HasSubstr("Lost.prefab"),
                            HasSubstr("no trail renderer")));
    // A template without its component keeps its type id, so the names after it keep theirs.
    EXPECT_EQ(effects.GetAnimationTypeId("Lost"), -1);
    // Lost and Unlisted take no type id, so the count starts here: Hollow 0, Sparks 1, Odd 2 and
    // Unpainted 3.
    EXPECT_EQ(effects.GetAnimationTypeId("Hollow"), 0);
    EXPECT_EQ(effects.GetAnimationTypeId("Sparks"), 1);
    EXPECT_EQ(effects.GetAnimationTypeId("Odd"), 2);
    EXPECT_EQ(effects.TlManager->GetAnimationTypeId("Hollow"), 0);
    EXPECT_EQ(Spawn(effects, 0), -1);
    EXPECT_EQ(Spawn(effects, 2), -1);
    effects.Play(Spawn(effects, 3));
    EXPECT_THAT(DrawFrame(), Pair(0, 0));
    // The first unit of effect type 1 gets 4 + 1, whatever was spawned of other types before.
    EXPECT_EQ(Spawn(effects, 1), 5);
}

TEST_F(EffectTest, ATrailMadeToFadeKeepsItsAlphaThroughTintsAndReuse) {
    WriteEffect("Fading", 2, R"({"Components": {"TrailRenderer": {
        "ColorGradient": {"AlphaKeys": [[0, 1], [1, 0]]}}}})");
    auto& effects = Load<ParticleManager>({"Fading"});
    const Platform::Curve authored = {{0, 1}, {1, 0}};
    const int id = Spawn(effects);
    // Held across the removal below, since the next spawn takes the same renderer from the pool.
    const auto& trail = *AnimatorOf<TrailAnimator>(effects, id).TrailRendererInstance();
    EXPECT_EQ(trail.ColorGradient.AlphaKeys, authored) << "after the spawn's white tint";

    effects.SetUnitTintColor(id, Color{1, 0, 0, 0.5f});
    EXPECT_EQ(trail.ColorGradient.AlphaKeys, authored) << "after a tint";
    // The tint gives only its colour. Its alpha of 0.5 is dropped, and the authored 1 and 0 stay
    // at the two ends.
    EXPECT_EQ(trail.ColorGradient.Evaluate(0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(trail.ColorGradient.Evaluate(1), (Color{1, 0, 0, 0}));

    effects.RemoveUnit(id);
    Spawn(effects);
    EXPECT_EQ(trail.ColorGradient.AlphaKeys, authored) << "after removal and reuse";
    EXPECT_EQ(trail.ColorGradient.Evaluate(1), (Color{1, 1, 1, 0}));
}

TEST_F(EffectTest, FlipbooksPlayTheirRangeAndStayOnShow) {
    WriteEffect("Timeless", 0, Sheet(R"("_Duration": 0, "_Looping": 1)"));
    WriteEffect("Still", 0, Sheet(R"("_Animated": 0)"));
    auto& effects = Load<ParticleManager>({"Blast", "Timeless", "Still"});
    const int ids[] = {Spawn(effects, 0), Spawn(effects, 1), Spawn(effects, 2)};
    const auto frames = [&] {
        return std::pair(AnimatorOf<SequenceImageAnimator>(effects, ids[0]).CurrentFrameIndex,
                         AnimatorOf<SequenceImageAnimator>(effects, ids[1]).CurrentFrameIndex);
    };
    // From 0.25 to 0.75 of 16 frames is frames 4 to 11. A duration of 2 plays 8 frames a second,
    // so after 0.25 seconds it shows 4 + 2 = 6, after 0.75 seconds 10, and after one second it
    // stops on 11.
    effects.PlayClip(ids[0], 0, 0.25f, 0.75f, false);
    effects.Play(ids[1]);
    effects.Play(ids[2]);
    // A sheet that is not animated counts as finished as soon as it is played.
    EXPECT_TRUE(effects.IsFinishPlaying(ids[2]));

    RunFrames(1, 0.25f);
    // The second flipbook has a duration of 0 and must still land on a frame of its sheet.
    EXPECT_THAT(frames(), Pair(6, 7));
    RunFrames(2, 0.25f);
    EXPECT_THAT(frames(), Pair(10, 0));
    EXPECT_FALSE(effects.IsFinishPlaying(ids[0]));
    RunFrames(1, 0.25f);
    EXPECT_THAT(frames(), Pair(11, 7));
    EXPECT_TRUE(effects.IsFinishPlaying(ids[0]));

    for (int i = 0; i < 100; ++i) {
        Spawn(effects);
    }
    // The 101 Blast units take two draw calls and the other two flipbooks one each. The finished
    // one and the 100 that were never played are drawn as well.
    EXPECT_THAT(DrawFrame(), Pair(2 + 1 + 1, 103));
}

TEST_F(EffectTest, ParticleSystemsArePooledLastInFirstOutAndComeBackWhite) {
    auto& effects = Load<ParticleManager>({"Sparks"});
    const auto systemOf = [&](int id) {
        return AnimatorOf<ParticleAnimator>(effects, id).ParticleSystemInstance();
    };
    const int first = Spawn(effects);
    const int second = Spawn(effects);
    Platform::ParticleSystem* system = systemOf(second);
    EXPECT_EQ(system->GetTransform().Parent(), &effects.GetTransform());
    EXPECT_EQ(system->StartColor, Color::White);

    effects.SetUnitTintColor(second, Color::Blue);
    effects.Play(second);
    RunSeconds(0.125f);
    EXPECT_FALSE(effects.IsFinishPlaying(second));
    // Now 0.625 seconds in, past the 0.25 of emission and the 0.25 that the last particle may
    // live.
    RunSeconds(0.5f);
    EXPECT_TRUE(effects.IsFinishPlaying(second));

    // The order matters: the second goes back last, so its system is the one that the next spawn
    // gets.
    effects.RemoveUnit(first);
    effects.RemoveUnit(second);
    EXPECT_FALSE(system->Owner().ActiveSelf());
    const int third = effects.SpawnNewUnit(0, 0, {1, 2, 3}, Upright);
    EXPECT_EQ(systemOf(third), system);
    EXPECT_EQ(system->StartColor, Color::White);
    EXPECT_EQ(system->GetTransform().Position(), Vector3(1, 2, 3));
    // Unplayed since its reuse, it no longer reports the end of its former run.
    EXPECT_FALSE(effects.IsFinishPlaying(third));
    // The third unit made no object of its own.
    EXPECT_EQ(effects.GetTransform().ChildCount(), 2);
}

TEST_F(EffectTest, AReusedTrailHasNoStreakAndTheTemplatesWidth) {
    auto& effects = Load<ParticleManager>({"Streak"});
    // The x scale of 2 doubles the template's width of 0.5 to 1.
    const int id = effects.SpawnNewUnit(0, 0, Origin, Upright, Vector3(2, 1, 1));
    const auto& trail = *AnimatorOf<TrailAnimator>(effects, id).TrailRendererInstance();
    for (int x = 0; x < 3; ++x) {
        // A trail gains points only as it moves, so each position gets a frame of its own.
        effects.UpdateUnitTransform(id, Vector3(x, 0, 0), Upright);
        RunFrames();
    }
    EXPECT_GT(trail.PointCount(), 1);
    EXPECT_EQ(trail.StartWidth, 1);
    effects.Stop(id);
    effects.RemoveUnit(id);

    const int again = Spawn(effects);
    // Points left over would draw a streak from the old place to the new one.
    EXPECT_EQ(trail.PointCount(), 0);
    EXPECT_EQ(trail.StartWidth, 0.5f);
    // Unlike a reused particle system, a trail counts as finished until it is played.
    EXPECT_TRUE(effects.IsFinishPlaying(again));
    effects.Play(again);
    EXPECT_FALSE(effects.IsFinishPlaying(again));
}

TEST_F(EffectTest, AnIndicatorSpinsSteadilyHoweverOftenItIsPlayed) {
    auto& effects = Load<ParticleManager>({"Ring"});
    const int id = Spawn(effects);
    effects.Play(id);
    RunSeconds(0.5f);
    EXPECT_FALSE(effects.IsFinishPlaying(id));
    const Platform::Handle<Platform::Transform> child = ChildOf(effects, id);
    EXPECT_EQ(child->LocalScale(), Vector3(1));
    RunSeconds(3.25f);
    // 3.75 seconds have passed, well beyond the total time of 1.
    EXPECT_TRUE(effects.IsFinishPlaying(id));
    // The tolerance of 3 degrees leaves room for the turn made within a frame.
    EXPECT_NEAR(child->EulerAngles().y, 90, 3);

    // At 100 seconds long, this tween cannot have ended by itself, so its death must come from
    // Play.
    const Platform::Tween earlier = Platform::Tweens::Move(*child, Origin, 100);
    effects.Play(id);
    EXPECT_FALSE(earlier.IsAlive()) << "the child's tweens pile up";
}

TEST_F(EffectTest, MarkersPopUpAndRewind) {
    WriteEffect("Flag", 3, Misc("MiscRallyPoint"));
    WriteEffect("Childless", 3, R"({"Components": {"MiscScaling": {}}})");
    WriteEffect("Burst", 3, R"({"Components": {"MiscParticle": {}}, "Children": [{"Components": {
        "ParticleSystem": {"Duration": 2, "Bursts": [{"Count": 3}]}}}]})");
    auto& effects = Load<ParticleManager>({"Flag", "Childless", "Burst"});
    const int flag = Spawn(effects);
    const int burst = Spawn(effects, 2);
    // Childless is spawned inside the list. It still gets a live unit, since a dead id would
    // answer false to IsFinishPlaying.
    for (const int id : {flag, Spawn(effects, 1), burst}) {
        effects.Stop(id);
        effects.Play(id);
        EXPECT_TRUE(effects.IsFinishPlaying(id));
    }
    // One message has to cover its spawn, Stop and Play together.
    EXPECT_THAT(Logged.Errors(), ElementsAre(HasSubstr("has no child")));

    RunSeconds(0.25f);
    // The marker is caught in mid-jump here; 0.625 seconds later it is back at rest, with full
    // scale and no offset.
    EXPECT_EQ(ChildOf(effects, flag).LocalPosition().y, 0.2f);
    effects.Stop(burst);
    effects.Play(burst);
    RunSeconds(0.625f);
    EXPECT_EQ(ChildOf(effects, flag).LocalToWorld(), Matrix4(1));
    // Had Stop kept the particles of the first run, the burst of the second could bring them to 6.
    EXPECT_EQ(ChildOf(effects, burst).GetComponent<Platform::ParticleSystem>()->ParticleCount(), 3);

    effects.Play(flag);
    // Stopping right after Play leaves the child at scale 0. The frames that follow would show a
    // surviving tween, because it would make the child grow again.
    effects.Stop(flag);
    RunFrames(4);
    EXPECT_EQ(ChildOf(effects, flag).LocalScale(), Vector3(0));
}

TEST_F(EffectTest, BeamsLoadOnceAdvanceAndFillPackages) {
    WriteBeam("Ray", Sheet(R"("_Duration": 0.5)", "Effect/Beam"));
    // The missing material takes no type id and the repeated name adds none, so Ray is 0 and there
    // is no 1.
    auto& beams = Load<LineAnimationManager>({"Lost", "Ray", "Ray"});
    EXPECT_THAT(Logged.Errors(), ElementsAre("Failed to load material for Lost at "
                                             "Assets/BakedAssets/Effect/Lines/Lost.mat"));
    EXPECT_EQ(Spawn(beams, 1), -1);

    const int id = beams.SpawnNewUnit(0, 0, Origin, Upright, Vector3(1, 2, 1));
    beams.UpdateLineWidth(id, 0.5f);
    beams.UpdateUnitTransform(id, Vector3(2, 0, 0), Vector3(4, 0, 2));
    // The width of 0.5 is multiplied by the spawn's y scale of 2.
    EXPECT_EQ(beams.GetAnimatorInstance(id)->Width, 1);
    // The attachment lies halfway between the ends (2, 0, 0) and (4, 0, 2).
    EXPECT_EQ(Platform::PositionOf(beams.GetAttachmentMatrix(id, 0)), Vector3(3, 0, 1));
    beams.PlayClip(id, 2);
    RunSeconds(0.25f);
    EXPECT_FALSE(beams.IsFinishPlaying(id));
    RunSeconds(0.25f);
    EXPECT_TRUE(beams.IsFinishPlaying(id));

    for (int i = 0; i < 32; ++i) {
        Spawn(beams);
    }
    // The first beam and the 32 added make 33 instances, which no longer fit in one draw call.
    EXPECT_THAT(DrawFrame(), Pair(2, 33));
}

}  // namespace
}  // namespace QM_AnimationSystem
