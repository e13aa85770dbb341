/*
 * Keeps a list of playbacks per source, at most one of them its own clip and the rest one-shots,
 * and moves their positions on by frame time. The output device only follows: Sound starts a voice
 * at a playback's position and Silence stops it, and both do nothing when there is no output. The
 * loader at the end decodes clips within a shared budget of sample bytes, which each clip returns
 * when its last user lets go.
 */
#include "platform/audio/AudioSource.h"

#include <fmt/format.h>

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/assets/Assets.h"
#include "platform/core/MemoryAccount.h"
#include "platform/core/Time.h"

namespace Platform {

void AudioSource::Describe(FieldTable<AudioSource>& table) {
    table.Field("PlayOnWake", &AudioSource::PlayOnWake)
        .Property("Clip", &AudioSource::Clip, &AudioSource::SetClip)
        .Property("Loop", &AudioSource::Loop, &AudioSource::SetLoop)
        .Property("Volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Property("IsPlaying", &AudioSource::IsPlaying)
        .Method("Play", &AudioSource::Play)
        .Method("PlayOneShot", &AudioSource::PlayOneShot)
        .Method("Pause", &AudioSource::Pause)
        .Method("Resume", &AudioSource::Resume)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again does not interrupt it.
    if (clip != m_clip) {
        StopOwnClip();
        m_clip = std::move(clip);
    }
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    AdjustVoices();
}

void AudioSource::SetVolume(float volume) {
    m_volume = Clamp01(volume);
    AdjustVoices();
}

void AudioSource::Play() {
    // Only a paused source that still has its own clip goes on from where it was. If just
    // one-shots are paused, the clip starts from 0 and Resume below sounds it together with them,
    // since Begin starts no voice while paused.
    if (!m_paused || std::ranges::all_of(m_playbacks, &Playback::IsOneShot)) {
        StopOwnClip();
        Begin(m_clip, false);
    }
    Resume();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip) {
    Begin(std::move(clip), true);
}

void AudioSource::Pause() {
    // A source with nothing to play does not become paused; otherwise a one-shot begun later would
    // be held back in silence.
    m_paused = !m_playbacks.empty();
    std::ranges::for_each(m_playbacks, Silence);
}

void AudioSource::Resume() {
    if (std::exchange(m_paused, false)) {
        for (Playback& playback : m_playbacks) {
            // Pausing stopped the old voice, so this starts a new one at the kept position.
            Sound(playback);
        }
    }
}

void AudioSource::Stop() {
    std::ranges::for_each(m_playbacks, Silence);
    m_playbacks.clear();
    m_paused = false;
}

void AudioSource::OnEnable() {
    if (PlayOnWake) {
        Play();
    }
}

void AudioSource::OnLateUpdate() {
    if (!IsPlaying()) {
        return;
    }
    for (Playback& playback : m_playbacks) {
        playback.Position += Time::UnscaledDeltaTime();
        if (Loops(playback)) {
            // For a clip of 2 s, a position of 2.25 becomes 0.25. The result stays below the
            // length, so the removal below never takes a looping clip.
            playback.Position = std::fmod(playback.Position, playback.Clip->Length());
        }
    }
    // The device may be a little behind the frames; it is left to finish by itself.
    std::erase_if(m_playbacks, [](const Playback& playback) {
        return playback.Position >= playback.Clip->Length();
    });
}

void AudioSource::Begin(std::shared_ptr<AudioClip> clip, bool isOneShot) {
    // A length of 0 must not get in: the fmod in OnLateUpdate would give NaN, which never counts
    // as finished.
    if (clip && clip->Length() > 0 && IsActiveAndEnabled()) {
        Playback& playback = m_playbacks.emplace_back(Playback{std::move(clip), isOneShot});
        if (!m_paused) {
            Sound(playback);
        }
    }
}

void AudioSource::Sound(Playback& playback) const {
    if (AudioOutput* output = AudioOutput::Current()) {
        // The voice is 0 when all channels are busy; the playback then runs its time unheard.
        playback.Voice = output->Start(playback.Clip, playback.Position, m_volume, Loops(playback));
    }
}

void AudioSource::Silence(const Playback& playback) {
    if (AudioOutput* output = AudioOutput::Current()) {
        // The voice may have ended long ago; Stop then finds no channel, or one that is already
        // still.
        output->Stop(playback.Voice);
    }
}

void AudioSource::StopOwnClip() {
    // The first match is enough, because Play removes the old own playback before it begins
    // another.
    const auto own = std::ranges::find(m_playbacks, false, &Playback::IsOneShot);
    if (own != m_playbacks.end()) {
        Silence(*own);
        m_playbacks.erase(own);
    }
}

void AudioSource::AdjustVoices() const {
    if (AudioOutput* output = AudioOutput::Current()) {
        for (const Playback& playback : m_playbacks) {
            output->Adjust(playback.Voice, m_volume, Loops(playback));
        }
    }
}

Bound HeldSoundBytes{"soundBytes", 128 * Memory::MiB, "bytes"};

namespace {

constinit std::atomic<uint64_t> SoundBytesHeld{0};

/// A clip that gives its samples back to the sum of decoded sounds when the last user lets go.
struct CountedClip {
    AudioClip Clip;
    // Must subtract the same count that LoadClip added, so the samples of a loaded clip must not
    // change in size.
    ~CountedClip() { SoundBytesHeld.fetch_sub(Clip.Samples.size() * sizeof(int16_t)); }
};

std::mutex RefusalLock;
std::string Refusal;

std::shared_ptr<AudioClip> LoadClip(const AssetSource& source) {
    const std::string making = "while decoding " + source.Address;
    const Memory::Making label(making);
    const uint64_t held = SoundBytesHeld.load();
    // The figures are unsigned, so the subtraction is made only when it cannot wrap. With 100 MiB
    // held of 128, the room is 28 MiB; at 128 or more it is 0.
    const uint64_t room = held < HeldSoundBytes.Figure() ? HeldSoundBytes.Figure() - held : 0;
    auto counted = std::make_shared<CountedClip>();
    try {
        counted->Clip = AudioClip::Decode(source.Bytes, room);
    } catch (const TooLargeError&) {
        // With this much room the clip broke the limit for a single sound, not the sum, so the
        // decoder's own error stands.
        if (room >= AudioClip::LargestSampleBytes) {
            throw;
        }
        // Any one sound may be large; it is the sum that is bounded, so the level is refused.
        const std::scoped_lock lock(RefusalLock);
        Refusal = fmt::format(
            "{}: with the sounds decoded before it, the sounds held would take more than {}, the "
            "most that the game holds of decoded sounds",
            source.Address, HeldSoundBytes.FigureText());
        throw TooLargeError(Refusal);
    }
    const uint64_t bytes = counted->Clip.Samples.size() * sizeof(int16_t);
    // fetch_add gives the sum from before, so the bytes are added once more to note the new total
    // as the peak.
    HeldSoundBytes.Use(SoundBytesHeld.fetch_add(bytes) + bytes);
    counted->Clip.Name = source.Name;
    // Points at the clip but shares ownership of the CountedClip around it, so the last release
    // runs the destructor that gives the bytes back.
    return {counted, &counted->Clip};
}

}  // namespace

std::string TakeSoundRefusal() {
    const std::scoped_lock lock(RefusalLock);
    return std::exchange(Refusal, {});
}

void RegisterAudioTypes() {
    RegisterTypes<AudioSource>();
    Assets::RegisterLoader<AudioClip>(LoadClip);
}

}  // namespace Platform
