/*
 * Drives one GpuAnimator and compares its playhead, clip changes, events and attachment lookups
 * with hand-worked numbers. The fixture bakes a few clips, writes them, reads them back and hands
 * the result to the animator. A test then alternates Play with Advance, which sets the clock and
 * calls UpdateMatrix; the step comes from Platform::Time, so BeginFrame has to come first.
 */
#include "animation/models/RawAnimation.h"
#include "platform/core/Time.h"
#include "tests/animation/AnimationTest.h"

namespace QM_AnimationSystem {
namespace {

using testing::ElementsAre;

class GpuAnimatorTest : public Tests::SceneTest {
protected:
    // The order here gives the indices that CurrentAnimationClipId reports: idle 0, die 1, walk 2,
    // hit 3. Play with a number takes the id tied to the name instead, and idle has id 2.
    GpuAnimatorTest() {
        BakedAnimation baked{{Slide("idle", 8, true), Slide("die", 4, false),
                              Slide("walk", 5, true), Slide("hit", 1, false)},
                             {"Head"}};
        baked.Clips[0].Events = {{"step", AnimEventType::Trigger, 5}};
        Animator.SetAnimInfo(RawAnimation::Read("a", WriteRawAnimation(baked)).Info);
    }

    /// The playhead after each of `count` updates that last `frames` at speed 1.
    std::vector<float> Advance(float frames, int count = 1) {
        std::vector<float> playheads;
        for (int i = 0; i < count; ++i) {
            Platform::Time::BeginFrame(frames / 30);
            Animator.UpdateMatrix();
            playheads.push_back(std::round(Animator.CurrentFrame * 100) / 100);
        }
        return playheads;
    }

    std::array<int, 4> ClipsAndFrames() const {
        return {Animator.CurrentAnimationClipId, Animator.CurrentFrameIndex,
                Animator.NextAnimationClipId, Animator.NextFrameIndex};
    }

    GpuAnimator Animator{0, "a"};
};

TEST_F(GpuAnimatorTest, TheFirstClipLoopsToFrameZeroAndALaterOneToFrameOne) {
    Animator.Play("idle");
    Advance(1.5f);
    EXPECT_THAT(ClipsAndFrames(), ElementsAre(0, 1, 0, 2));
    EXPECT_NEAR(Animator.TransitionValue, 0.5f, 1e-4f);
    EXPECT_THAT(Advance(3, 3), ElementsAre(4.5f, 0, 3));

    Animator.Play("walk");
    // The first update still moves idle from 3 to 4.25, and the second enters walk at frame 1.
    // From 3.5 the next step would reach 4.75, past the last frame 4, so walk restarts at 1.
    EXPECT_THAT(Advance(1.25f, 6), ElementsAre(4.25f, 1, 2.25f, 3.5f, 1, 2.25f));
    EXPECT_EQ(Animator.CurrentAnimationClipId, 2);
}

TEST_F(GpuAnimatorTest, ATransitionHoldsTheRoundedFrameAndBlendsEitherWay) {
    for (const float speed : {1.0f, -1.0f}) {
        Animator.Speed = 1;
        Animator.Play("idle");
        Advance(2, 3);
        Animator.Speed = speed;
        Animator.Play("walk");
        // An update of no length starts the transition, so the three steps of 0.3 below add up to
        // 0.9 of its one frame.
        Advance(0);
        Animator.CurrentFrame = 2.5f;
        Advance(0.3f, 3);
        // The held frame for 2.5 is 2, where std::round would give 3. Played backwards, walk is
        // entered at its last frame, 4.
        EXPECT_THAT(ClipsAndFrames(), ElementsAre(0, 2, 2, speed > 0 ? 1 : 4));
        EXPECT_NEAR(Animator.TransitionValue, 0.9f, 1e-4f);
        Advance(0.3f);
        EXPECT_EQ(Animator.CurrentAnimationClipId, 2);
    }
}

TEST_F(GpuAnimatorTest, AClipWithoutALoopStopsOnItsLastFrameUnlessAnotherIsPending) {
    Animator.Play("die");
    EXPECT_THAT(Advance(2, 3), ElementsAre(2, 3, 3));
    EXPECT_FALSE(Animator.IsPlaying());

    Animator.Play(99);
    EXPECT_FALSE(Animator.IsPlaying());
    Animator.Play("die");
    EXPECT_THAT(Advance(2), ElementsAre(2));

    Animator.Play("hit");
    // The first update ends die while hit is pending, so the animator keeps playing; the second
    // enters hit.
    Advance(2, 2);
    EXPECT_TRUE(Animator.IsPlaying());
    EXPECT_THAT(ClipsAndFrames(), ElementsAre(3, 0, 3, 0)) << "a one-frame clip has no frame 1";
    Advance(2);
    EXPECT_FALSE(Animator.IsPlaying());
}

TEST_F(GpuAnimatorTest, PlaysAPartOfAClipAndPauses) {
    // Id 2 is idle, whose last frame is 7. The part starts at 0.25 * 7 = 1.75, so a step of 1.25
    // reaches 3; its end, 0.75 * 7 = 5.25, is held at frame 5.
    Animator.Play(2, 0.25f, 0.75f, false);
    EXPECT_THAT(Advance(1.25f, 2), ElementsAre(3, 4.25f));

    Animator.Speed = 2;
    Animator.Pause();
    EXPECT_THAT(Advance(1), ElementsAre(4.25f));
    Animator.Resume();
    EXPECT_THAT(Advance(0.25f, 2), ElementsAre(4.75f, 5));
    EXPECT_FALSE(Animator.IsPlaying());
}

TEST_F(GpuAnimatorTest, AnEventComesOnceALoop) {
    Animator.Play("idle");
    std::vector<size_t> counts;
    for (int i = 0; i < 9; ++i) {
        Advance(1.3f);
        counts.push_back(Animator.RetriveActiveEventId().size());
    }
    // Steps of 1.3 reach 5.2 at the fourth update, past the event's frame 5. The sixth wraps 7.8
    // to 0, so the tenth reaches 5.2 again.
    EXPECT_THAT(counts, ElementsAre(0, 0, 0, 1, 0, 0, 0, 0, 0));
    Advance(1.3f);
    EXPECT_THAT(Animator.RetriveActiveEventId(), ElementsAre(0));
}

TEST_F(GpuAnimatorTest, KnowsWhenTheBlendedFramesLackAnAttachment) {
    BakedAnimation baked{{Slide("idle", 6, true)}, {"Head", "Hand"}};
    for (int frame = 0; frame < 4; ++frame) {
        baked.Clips[0].Frames[frame].Attachments.push_back(Shift(0, 2));
    }
    GpuAnimator animator(1, "b");
    animator.SetAnimInfo(RawAnimation::Read("b", WriteRawAnimation(baked)).Info);
    animator.Play("idle");

    std::vector<bool> placed;
    for (int update = 0; update < 8; ++update) {
        Platform::Time::BeginFrame(1.0f / 30);
        animator.UpdateMatrix();
        Logged.Clear();
        // Passing false keeps the lookup quiet; the default logs the same as LogMissingAttachment
        // does.
        animator.GetBlendedAttachmentPose(1, false);
        EXPECT_THAT(Logged.Warnings(), testing::IsEmpty());
        animator.LogMissingAttachment(0);
        animator.LogMissingAttachment(1);
        const auto warnings = Logged.Warnings();
        Logged.Clear();
        animator.GetBlendedAttachmentPose(0);
        animator.GetBlendedAttachmentPose(1);
        EXPECT_EQ(Logged.Warnings(), warnings) << update;
        EXPECT_EQ(animator.PlacesEveryAttachment(), warnings.empty()) << update;
        placed.push_back(animator.PlacesEveryAttachment());
    }
    // The hand has a place in the first four frames.
    EXPECT_THAT(placed, ElementsAre(true, true, false, false, false, true, true, true));
}

}  // namespace
}  // namespace QM_AnimationSystem
