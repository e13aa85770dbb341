#include "platform/audio/AudioSource.h"
#include "tests/support/SceneTest.h"

namespace Platform {
namespace {

class AudioTest : public Tests::SceneTest {
protected:
    AudioTest() { RegisterAudioTypes(); }

    /// Half a second of a square wave, by way of a file.
    std::shared_ptr<AudioClip> Tone() const {
        AudioClip clip{.SampleRate = AudioOutput::LoopbackRate};
        for (int i = 0; i < clip.SampleRate / 2; ++i) {
            clip.Samples.push_back(i % 100 < 50 ? 4000 : -4000);
        }
        WriteAsset("Assets/Tone.wav", clip.ToWav());
        return Assets::Load<AudioClip>("Assets/Tone.wav");
    }

    /// The mean level of the mix, once the device's own short fades are over.
    static double Listen(AudioOutput& output) {
        output.Render(2000);
        double sum = 0;
        for (const int16_t sample : output.Render(1000)) {
            sum += std::abs(sample);
        }
        return sum / 1000;
    }
};

TEST_F(AudioTest, OneShotsOverlapAndFollowVolumeAndPause) {
    AudioOutput output(AudioOutput::Kind::Loopback);
    AudioSource& source = Make<AudioSource>();
    source.PlayOneShot(Tone());
    const double level = Listen(output);
    EXPECT_GT(level, 1000);

    source.PlayOneShot(Tone());
    EXPECT_NEAR(Listen(output), 2 * level, level / 10);
    source.SetVolume(0.25f);
    EXPECT_NEAR(Listen(output), level / 2, level / 10);
    source.Pause();
    EXPECT_LT(Listen(output), 10);
    source.Resume();
    EXPECT_NEAR(Listen(output), level / 2, level / 10);
    DestroyNow(source.Owner());
    EXPECT_LT(Listen(output), 10);
}

TEST_F(AudioTest, PlayingFollowsFrameTimeWithoutADevice) {
    AudioSource& source = Make<AudioSource>();
    source.SetClip(Tone());
    source.Play();
    RunFrames(31);
    source.Pause();
    RunSeconds(1);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    RunSeconds(2);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, ABrokenClipIsAnErrorThatNamesIt) {
    const std::string whole = Tone()->ToWav();
    for (const std::string& bytes :
         {whole.substr(0, 100), whole.substr(0, 20), std::string("OggS."),
          std::string(whole).replace(22, 1, 1, '\0')}) {
        Logged.Clear();
        WriteAsset("Assets/Broken.wav", bytes);
        EXPECT_EQ(Assets::TryLoad<AudioClip>("Assets/Broken.wav"), nullptr);
        EXPECT_TRUE(Logged.Contains("Assets/Broken.wav"));
    }
}

}  // namespace
}  // namespace Platform
