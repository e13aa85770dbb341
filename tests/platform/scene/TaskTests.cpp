/*
 * Checks on which frame a task resumes, where its errors go and what ends it. The tasks log
 * through Note, which adds the frame number to each entry in Probe::Steps. Awaiting a Task
 * directly nests it, while StartTask runs it on a component and returns a handle that can be
 * awaited too.
 */
#include "platform/core/Time.h"
#include "tests/platform/scene/Probe.h"

namespace Platform {
namespace {

using testing::ElementsAre;
using TaskTest = ProbeTest;

void Note(std::string_view what) {
    Probe::Steps.push_back(fmt::format("{}@{}", what, Time::FrameCount()));
}

Task Frames(int count) {
    for (int i = 0; i < count; ++i) {
        co_await NextFrame();
    }
}

Task FailAfter(int frames) {
    co_await Frames(frames);
    throw Error("task failed");
}

Task AwaitEachKind(Component& owner) {
    Note("begin");
    co_await Frames(0);
    Note("empty");
    co_await Frames(3);
    Note("nested");
    co_await WaitUntil([] { return true; });
    Note("until");
    co_await WaitSeconds(4.0 / 64);
    Note("seconds");
    co_await Assets::LoadAsync<TextAsset>("Assets/Missing.txt");
    Note("asset");
    co_await owner.StartTask(Frames(0));
    Note("other");
}

TEST_F(TaskTest, EveryAwaitCostsAtLeastAFrame) {
    auto& owner = Make<Component>();
    TaskHandle task;
    // Started within a frame, ahead of that frame's tasks.
    FrameHook starter(Phase::Update, [&] { task = owner.StartTask(AwaitEachKind(owner)); });
    RunFrames();
    // The hook would start another task on every frame, so it goes after the first.
    starter = {};
    ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }));
    // Frames(0) never suspends, yet awaiting it leads from frame 1 to 2. Frames(3) costs three
    // frames, and 4/64 s cost four.
    EXPECT_EQ(TakeSteps(), "begin@1, empty@2, nested@5, until@6, seconds@10, asset@11, other@12");
}

Task AwaitFailures(Component& owner) {
    try {
        co_await FailAfter(2);
    } catch (const Error&) {
        Note("caught");
    }
    co_await owner.StartTask(FailAfter(1));
    Note("resumed");
}

TEST_F(TaskTest, AnErrorReachesTheNestingTaskButStrandsOneThatOnlyWaits) {
    auto& owner = Make<Component>();
    owner.StartTask(AwaitFailures(owner));
    RunFrames(10);
    EXPECT_EQ(TakeSteps(), "caught@2");
    EXPECT_THAT(Logged.Errors(), ElementsAre(testing::HasSubstr("task failed")));
}

Task Hold(std::shared_ptr<int> steps, std::function<void()> each) {
    while (true) {
        co_await NextFrame();
        each();
        // This still runs after each() has ended the task, as the coroutine goes on to its next
        // co_await; hence the single step expected below.
        ++*steps;
    }
}

TEST_F(TaskTest, EndsWithItsOwnerEvenFromInside) {
    const std::function<void(Component&)> endings[] = {
        [](Component& owner) { DestroyNow(owner); },
        [](Component& owner) { Destroy(owner.Owner()); },
        [](Component& owner) { owner.Owner().SetActive(false); },
        [](Component& owner) { owner.StopAllTasks(); },
    };
    for (const auto& end : endings) {
        auto& owner = Make<Component>();
        const auto steps = std::make_shared<int>();
        const TaskHandle task = owner.StartTask(Hold(steps, [&] { end(owner); }));
        RunFrames(3);
        EXPECT_EQ(*steps, 1);
        // Only the test's own pointer is left, so the coroutine has let go of its copy.
        EXPECT_EQ(steps.use_count(), 1);
        EXPECT_FALSE(task.IsRunning());
    }
}

TEST_F(TaskTest, DelayedCallsRepeatOnScaledTime) {
    Time::SetScale(0.5f);
    const TaskHandle calls = Make<Component>().CallAfter(
        FrameSeconds, [] { Note("call"); }, 2 * FrameSeconds);
    RunFrames(7);
    calls.Stop();
    RunFrames(7);
    // At half speed the first delay takes two frames and each repeat four: 2, then 6. Without
    // Stop, calls at 10 and 14 would follow.
    EXPECT_EQ(TakeSteps(), "call@2, call@6");
}

}  // namespace
}  // namespace Platform
