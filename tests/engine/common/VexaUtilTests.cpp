/*
 * Runs VexaUtil's timing log and asset loading coroutines in a test scene, one frame at a time.
 * Collect supplies a callback that appends to Results, and FramesTaken drives a task and counts
 * its frames, so a test can check both what arrived and when.
 */
#include <gmock/gmock.h>

#include "engine/common/VexaUtil.h"
#include "tests/support/SceneTest.h"

namespace QELM {
namespace {

using Platform::TextAsset;
using testing::ElementsAre;
using testing::MatchesRegex;

class Loader : public Platform::Component {};

class VexaUtilTest : public Tests::SceneTest {
protected:
    VexaUtilTest() {
        WriteAsset("Assets/A.txt", "a");
        WriteAsset("Assets/B.txt", "b");
    }

    // A missing asset arrives as a null pointer and is recorded as "null". The callback holds
    // this, so it must not run after the fixture is gone.
    VexaUtil::Callback<TextAsset> Collect() {
        return [this](const std::shared_ptr<TextAsset>& asset) {
            Results.push_back(asset ? asset->Bytes : "null");
        };
    }

    /// Runs the task to its end and says how long that took.
    static int FramesTaken(Platform::Task task) {
        const auto handle =
            VexaUtil::StartCoroutineMaybeInEditMode(Make<Loader>(), std::move(task));
        int frames = 0;
        // The limit of ten frames makes a task that never ends show up as a wrong count instead of
        // hanging the run. A task that ends as it starts counts 0.
        for (; handle.IsRunning() && frames < 10; ++frames) {
            RunFrames();
        }
        return frames;
    }

    std::vector<std::string> Results;
};

TEST_F(VexaUtilTest, TimingLinesAppearInDevelopmentBuildsOnly) {
    Platform::Settings::Current().Development = false;
    VexaUtil::LogTiming("unseen");
    Platform::Settings::Current().Development = true;
    RunFrames(3);
    // With no arguments the text is not formatted, so its braces reach the log unchanged.
    VexaUtil::LogTiming("as it {0}");
    VexaUtil::LogTiming("{1} of {0}", 5, "two");

    EXPECT_THAT(Logged.Infos(),
                ElementsAre(MatchesRegex(R"(\[TIMING\]\[3\]\[[-0-9.E]+\] as it \{0\})"),
                            testing::EndsWith("] two of 5")));
}

TEST_F(VexaUtilTest, AnAssetTakesAFrameToFindAndAnotherToLoad) {
    EXPECT_EQ(FramesTaken(VexaUtil::LoadAssetMaybeInEditMode<TextAsset>("Assets/A.txt", Collect())),
              2);
    EXPECT_EQ(
        FramesTaken(VexaUtil::LoadAssetMaybeInEditMode<TextAsset>("Assets/No.txt", Collect())), 1);
    EXPECT_THAT(Results, ElementsAre("a", "null"));
    EXPECT_TRUE(Logged.Lines().empty());
}

TEST_F(VexaUtilTest, AListCallsBackOnceAKeyInOrder) {
    EXPECT_EQ(FramesTaken(VexaUtil::LoadAssetsUsingStowables<TextAsset>({}, Collect())), 0);
    FramesTaken(VexaUtil::LoadAssetsMaybeInEditMode<TextAsset>(
        {"Assets/B.txt", "Assets/No.txt", "Assets/A.txt", "Assets/B.txt"}, Collect()));
    EXPECT_THAT(Results, ElementsAre("b", "null", "a", "b"));
}

TEST_F(VexaUtilTest, NothingCallsBackOnceTheOwnerIsGone) {
    Loader& owner = Make<Loader>();
    VexaUtil::StartCoroutine(
        owner, VexaUtil::LoadAssetMaybeInEditMode<TextAsset>("Assets/A.txt", Collect()));
    // One frame only finds the asset. The owner is destroyed before the second frame, which would
    // load it and call back.
    RunFrames();
    Platform::DestroyNow(owner.Owner());
    RunFrames(3);
    EXPECT_TRUE(Results.empty());
}

}  // namespace
}  // namespace QELM
