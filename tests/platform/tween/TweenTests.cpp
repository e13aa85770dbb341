#include <gmock/gmock.h>

#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "tests/support/SceneTest.h"

namespace Platform {
namespace {

using testing::ElementsAre;

class TweenTest : public Tests::SceneTest {
protected:
    Tween Count(float from, float to, float duration) {
        return Tweens::Between(from, to, duration, [this](float now) { value = now; })
            .SetEase(Ease::Linear);
    }

    Tween::Action Note(std::string text) {
        return [this, text] { notes.push_back(text); };
    }

    static void Step(float seconds) { RunFrames(1, seconds); }

    Transform& thing = SceneObject::Create("Thing").GetTransform();
    float value = -1;
    std::vector<std::string> notes;
};

TEST(Ease, CurvesHaveTheirKnownShapes) {
    const struct {
        Ease ease;
        float t;
        float expected;
    } cases[] = {{Ease::OutSine, 0.5f, 0.70711f},
                 {Ease::InOutQuad, 0.25f, 0.125f},
                 {Ease::InOutCubic, 0.75f, 0.9375f},
                 {Ease::InExpo, 0.5f, 0.03125f},
                 {Ease::OutCirc, 0.5f, 0.86603f},
                 {Ease::OutBack, 0.5f, 1.0877f},
                 {Ease::InOutBack, 0.25f, -0.09968f},
                 {Ease::OutElastic, 0.15f, 1.35355f},
                 {Ease::OutBounce, 0.5f, 0.76563f},
                 {Ease::OutBounce, 0.2f, 0.3025f},
                 {Ease::InExpo, 0, 0},
                 {Ease::OutElastic, 1, 1}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Eased(c.ease, c.t), c.expected, 1e-4f) << EnumName(c.ease) << ' ' << c.t;
    }
}

TEST_F(TweenTest, LoopsRestartReverseOrAddUp) {
    const struct {
        LoopType type;
        float inSecondLoop;
        float atEnd;
    } cases[] = {{LoopType::Restart, 2.5f, 10},
                 {LoopType::Yoyo, 7.5f, 0},
                 {LoopType::Incremental, 12.5f, 20}};
    for (const auto& c : cases) {
        const Tween tween = Count(0, 10, 1).SetDelay(0.5f).SetLoops(2, c.type);
        Step(1.75f);
        EXPECT_FLOAT_EQ(value, c.inSecondLoop);
        Step(5);
        EXPECT_FLOAT_EQ(value, c.atEnd);
        EXPECT_FALSE(tween.IsAlive());
    }
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheTweenFirstMoves) {
    Tweens::Scale(thing, {0, 0, 0}, 0);
    Tweens::Scale(thing, {1, 1, 0}, 1).SetEase(Ease::Linear);
    Tweens::Scale(thing, {3, 3, 0}, 1).SetEase(Ease::Linear).SetDelay(1);
    EXPECT_EQ(thing.LocalScale(), Vector3(1));
    Step(0.25f);
    EXPECT_EQ(thing.LocalScale(), Vector3(0.25f, 0.25f, 0));
    Step(1.25f);
    EXPECT_EQ(thing.LocalScale(), Vector3(2, 2, 0));
}

TEST_F(TweenTest, KillActionsAlwaysRunAndCompletionActionsOnlyAtTheEnd) {
    const auto start = [&] {
        Tweens::Move(thing, {8, 0, 0}, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
    };
    start();
    Tweens::Kill(thing);
    EXPECT_THAT(notes, ElementsAre("kill"));
    EXPECT_EQ(thing.LocalPosition().x, 0);

    start();
    Tweens::Kill(thing, true);
    EXPECT_EQ(thing.LocalPosition().x, 8);

    start();
    RunSeconds(2);
    EXPECT_THAT(notes, ElementsAre("kill", "complete", "kill", "complete", "kill"));
}

TEST_F(TweenTest, ActionsMayKillAndStartTweensAndMayThrow) {
    Tweens::Move(thing, {1, 0, 0}, 0).OnKill(Note("first")).OnComplete([&] {
        Tweens::Kill(thing);
        for (int i = 0; i < 100; ++i) {
            Count(5, 6, 1);
        }
        throw Error("Oops");
    });
    Tweens::Scale(thing, {9, 9, 9}, 0).OnKill(Note("second"));
    Step(0.5f);
    EXPECT_THAT(notes, ElementsAre("first", "second"));
    EXPECT_EQ(thing.LocalScale(), Vector3(1));
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(Logged.Contains("Oops"));
    Step(0.5f);
    EXPECT_EQ(value, 5.5f);
}

TEST_F(TweenTest, ATweenEndsQuietlyWithItsTargetAndLetsGoOfItsActions) {
    const auto held = std::make_shared<int>();
    const Tween tween = Tweens::Move(thing, {1, 0, 0}, 1).OnKill([this, held] { value = 0; });
    Step(0.25f);
    DestroyNow(thing.Owner());
    Step(1);
    EXPECT_FALSE(tween.IsAlive());
    EXPECT_EQ(value, -1);
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
}

TEST_F(TweenTest, KillingATargetsTweensCostsOnlyItsOwnHoweverManyWereKilledBefore) {
    // A helper shown and hidden over and over within one frame, beside others that keep running.
    Transform& other = SceneObject::Create("Other").GetTransform();
    Tweens::Move(other, {1, 0, 0}, 10);
    const auto workFor = [&](int times) {
        const size_t before = Tweens::Work();
        for (int i = 0; i < times; ++i) {
            Tweens::Kill(thing);
            Tweens::Scale(thing, Vector3(2), 0.2f);
            Tweens::Move(thing, {1, 1, 0}, 0.5f).SetLoops(LoopForever, LoopType::Yoyo);
            Tweens::Kill(thing);
            Tweens::Scale(thing, Vector3(0), 0.3f);
        }
        return Tweens::Work() - before;
    };
    const size_t few = workFor(1000);
    const size_t many = workFor(8000);
    EXPECT_LE(many, 9 * few);
    EXPECT_LE(many, 8000u * 30);
    EXPECT_TRUE(Tweens::IsTweening(thing));
    EXPECT_TRUE(Tweens::IsTweening(other));
}

TEST_F(TweenTest, ATargetsTweensAreKilledOnceEachInTheOrderStarted) {
    const Tween first = Count(0, 1, 1).OnKill(Note("first"));
    Tweens::Move(thing, {1, 0, 0}, 1).OnKill(Note("second"));
    first.SetTarget(thing).SetTarget(thing);
    Tweens::Kill(thing);
    EXPECT_THAT(notes, ElementsAre("first", "second"));
    EXPECT_FALSE(Tweens::IsTweening(thing));
}

TEST_F(TweenTest, KilledTweensLetGoOfTheirActionsBeforeTheFrameEnds) {
    const auto held = std::make_shared<int>();
    for (int i = 0; i < 10000; ++i) {
        Tweens::Move(thing, {1, 0, 0}, 1).OnKill([held] {});
        Tweens::Kill(thing);
    }
    // Those killed last wait for the sweep; the rest have been let go.
    EXPECT_LT(held.use_count(), 1000);

    // A tween whose kill action starts enough tweens to set off a sweep is not let go while its
    // action runs.
    Tweens::Move(thing, {1, 0, 0}, 1).OnKill([this, held] {
        for (int i = 0; i < 1000; ++i) {
            Count(0, 1, 1);
        }
        notes.push_back("done");
    });
    Tweens::Kill(thing);
    EXPECT_THAT(notes, ElementsAre("done"));
    Step(0.5f);
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(TweenTest, PauseHoldsAndRestartReplaysAKeptTween) {
    const Tween tween = Count(0, 4, 1).SetAutoKill(false).OnComplete(Note("complete"));
    Step(0.25f);
    tween.Pause();
    Step(0.25f);
    EXPECT_EQ(value, 1);
    tween.Play();
    RunSeconds(2);
    tween.Restart();
    EXPECT_EQ(value, 0);
    RunSeconds(2);
    EXPECT_THAT(notes, ElementsAre("complete", "complete"));
}

TEST_F(TweenTest, ASequenceRunsItsItemsInOrderEvenWhenAFrameSkipsOverThem) {
    Sequence()
        .Append(Tweens::Move(thing, {4, 0, 0}, 1))
        .Join(Count(0, 2, 2))
        .AppendAction(Note("middle"))
        .AppendInterval(1)
        .Append(Tweens::Move(thing, {0, 0, 0}, 1).SetEase(Ease::Linear))
        .SetLoops(2)
        .OnComplete(Note("end"));
    Step(3.25f);
    EXPECT_EQ(thing.LocalPosition().x, 3);
    EXPECT_EQ(value, 2);
    Step(2);
    EXPECT_EQ(thing.LocalPosition().x, 4);
    EXPECT_FLOAT_EQ(value, 1.25f);
    Step(10);
    EXPECT_EQ(thing.LocalPosition().x, 0);
    EXPECT_THAT(notes, ElementsAre("middle", "middle", "end"));

    EXPECT_THROW(Sequence().Append(Count(0, 1, 1).SetLoops(LoopForever)), ArgumentError);
}

TEST_F(TweenTest, AYoyoSequencePlaysItsItemsBackwards) {
    Sequence().Append(Count(0, 1, 1)).Append(Count(1, 5, 1)).SetLoops(2, LoopType::Yoyo);
    Step(2.5f);
    EXPECT_EQ(value, 3);
    Step(1);
    EXPECT_EQ(value, 0.5f);
}

TEST_F(TweenTest, AFullTurnSpinsWhereTheShortestStandsStill) {
    Tweens::Rotate(thing, {0, 360, 0}, 1);
    Step(0.25f);
    EXPECT_NEAR(thing.Forward().z, 1, 1e-5f);
    Tweens::Kill(thing);

    Tweens::Rotate(thing, {0, 360, 0}, 1, Tweens::Turn::Full)
        .SetEase(Ease::Linear)
        .SetLoops(LoopForever, LoopType::Incremental);
    Step(2.25f);
    EXPECT_NEAR(thing.Forward().x, 1, 1e-4f);
}

TEST_F(TweenTest, ShakesAndPunchesStayInBoundsAndEndWhereTheyBegan) {
    const Vector3 home(10, 20, 30);
    thing.SetLocalPosition(home);
    const std::function<Tween()> starts[] = {
        [&] { return Tweens::Shake(thing, 5, 0.5f, {.Vibrato = 50}); },
        [&] {
            return Tweens::Punch(thing, Tweens::Aspect::Position, {5, 0, 0}, 0.5f);
        }};
    for (const auto& start : starts) {
        float farthest = 0;
        start().OnUpdate(
            [&] { farthest = std::max(farthest, Distance(thing.LocalPosition(), home)); });
        RunSeconds(1);
        EXPECT_THAT(farthest, testing::AllOf(testing::Gt(2), testing::Le(5.001f)));
        EXPECT_EQ(thing.LocalPosition(), home);
    }
}

TEST_F(TweenTest, JumpsArcAndPathsPassThroughTheirPoints) {
    Tweens::Jump(thing, {8, 0, 0}, 3, 2, 1);
    Step(0.25f);
    EXPECT_EQ(thing.LocalPosition(), Vector3(2, 3, 0));
    Step(1);

    Tweens::FollowPath(thing, {{8, 1, 0}, {5, 1, 0}}, 4, Tweens::PathShape::Smooth)
        .SetEase(Ease::Linear);
    Step(1);
    EXPECT_EQ(thing.LocalPosition(), Vector3(8, 1, 0));
    Step(1);
    EXPECT_GT(thing.LocalPosition().y, 1);
    Step(2);
    EXPECT_EQ(thing.LocalPosition(), Vector3(5, 1, 0));
}

}  // namespace
}  // namespace Platform
