/*
 * Checks how SoundManager loads clips, plays short sounds and stacks music, with small generated
 * files in a test scene. Load makes a manager and runs frames until its clips are in; the tests
 * then step time and look at ids, audio sources and volume.
 */
#include "engine/presentation/sound/SoundManager.h"
#include "platform/services/Preferences.h"
#include "tests/support/SceneTest.h"

namespace QELM::Engine::Presentation {
namespace {

class SoundManagerTest : public Tests::SceneTest {
protected:
    SoundManagerTest() {
        Platform::RegisterAudioTypes();
        // The cache is static and outlives a manager, so clips from an earlier test would
        // otherwise still be found.
        SoundManager::SoundCache.clear();
        const Platform::AudioClip quarterSecond{.SampleRate = 8000,
                                                .Samples = std::vector<int16_t>(2000)};
        WriteAsset("Assets/a.wav", quarterSecond.ToWav());
        WriteAsset("Assets/b.wav", quarterSecond.ToWav());
    }

    static SoundManager& Load(std::vector<std::string> names) {
        // There are four names but three addresses: "Lost" has an address without a file, and
        // "Nowhere" has no address.
        SoundManager& sounds = Make<SoundManager>();
        sounds.Init({.SoundNameList = {"A", "B", "Lost", "Nowhere"},
                     .SoundAddressList = {"Assets/a.wav", "Assets/b.wav", "Assets/lost.wav"}});
        sounds.StartTask(sounds.AsyncLoadAssets(std::move(names)));
        RunFrames(6);
        return sounds;
    }

    static Platform::AudioSource& Music(SoundManager& sounds) {
        return *sounds.Owner().GetComponentInChildren<Platform::AudioSource>();
    }
};

TEST_F(SoundManagerTest, OnlyClipsThatLoadGetIdsAndTheyOutliveTheLevel) {
    int id = -1;
    // Names that fail take no id, so A gets 0 and B gets 1 although they come third and fourth. A
    // missing file is logged, a missing address is not.
    EXPECT_TRUE(Load({"Lost", "Nowhere", "A", "B"}).GetSoundId("B", id));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(Logged.Errors(), std::vector<std::string>{"Cannot load the sound Assets/lost.wav."});

    // Reading the file again would now fail, so finding "B" below shows that its clip came from
    // the cache.
    WriteAsset("Assets/b.wav", "no longer a sound");
    const SoundManager& next = Load({"B", "Lost"});
    EXPECT_FALSE(next.GetSoundId("Lost", id));
    EXPECT_TRUE(next.GetSoundId("B", id));
}

TEST_F(SoundManagerTest, InstancesEndWithTheirClipAndShareSources) {
    SoundManager& sounds = Load({"A"});
    EXPECT_EQ(sounds.Create(0), 1);
    EXPECT_EQ(sounds.Create(0), 2);
    sounds.Remove(1);
    EXPECT_FALSE(sounds.IsPlaying(1));
    EXPECT_TRUE(sounds.IsPlaying(sounds.Create(0)));
    // Three instances were created with two sources: the third took over the source that Remove
    // freed.
    EXPECT_EQ(sounds.GetTransform().ChildCount(), 2);
    RunSeconds(0.3f);
    EXPECT_FALSE(sounds.IsPlaying(2));

    Platform::Preferences::SetInt("PlaySound", 0);
    EXPECT_EQ(sounds.Create(0), -1);
}

TEST_F(SoundManagerTest, PushedMusicGivesWayToWhatItInterrupted) {
    SoundManager& sounds = Load({});
    EXPECT_FALSE(sounds.StopMusic(true));
    EXPECT_FALSE(sounds.PlayMusic("Nowhere", false));
    // PlayMusic accepts "Lost" because it has an address. Its clip fails to load later, so B plays
    // on, and one StopMusic leads back to A.
    for (const char* name : {"A", "B", "Lost"}) {
        EXPECT_TRUE(sounds.PlayMusic(name, true));
        RunSeconds(1);
    }
    EXPECT_EQ(Music(sounds).Clip()->Name, "b");
    EXPECT_TRUE(sounds.StopMusic(true));
    EXPECT_EQ(Music(sounds).Clip()->Name, "a");
    EXPECT_TRUE(Music(sounds).IsPlaying());

    sounds.LowerMusicVolume();
    RunSeconds(0.5f);
    // The volume falls from 1 to 0.15 in one second, so halfway it is 1 - 0.85 / 2 = 0.575.
    EXPECT_NEAR(Music(sounds).Volume(), 0.575f, 0.02f);
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(Music(sounds).Volume(), 0.15f);
    // Nothing lies beneath A, so the music stops and the answer is false.
    EXPECT_FALSE(sounds.StopMusic(true));
    EXPECT_FALSE(Music(sounds).IsPlaying());
}

}  // namespace
}  // namespace QELM::Engine::Presentation
