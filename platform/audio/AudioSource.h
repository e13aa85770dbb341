#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Bound.h"
#include "platform/core/Prefetch.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

/// Plays its own clip, and any number of one-shots over it. What is playing is worked out from
/// frame time and never asked of the device, so a run is the same with and without sound.
/// Disabling the source silences it.
class AudioSource : public Component {
public:
    static void Describe(FieldTable<AudioSource>& table);

    bool PlayOnWake = false;

    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    /// Another clip stops the one that is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);

    /// From 0 to 1.
    float Volume() const { return m_volume; }
    void SetVolume(float volume);

    /// Goes on after a pause; otherwise starts the clip from its beginning.
    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> clip);
    void Pause();
    void Resume();
    void Stop();

    bool IsPlaying() const { return !m_paused && !m_playbacks.empty(); }
    /// Asks for what IsPlaying reads, for a caller that walks many sources. A hint only.
    [[gnu::always_inline]] void PrefetchPlaying() const {
        Prefetch(&m_paused);
        Prefetch(reinterpret_cast<const char*>(&m_playbacks) + sizeof(m_playbacks) - 1);
    }

protected:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override { Stop(); }

private:
    struct Playback {
        std::shared_ptr<AudioClip> Clip;
        bool IsOneShot = false;
        double Position = 0;
        AudioOutput::Voice Voice = 0;
    };

    bool Loops(const Playback& playback) const { return m_loop && !playback.IsOneShot; }
    void Begin(std::shared_ptr<AudioClip> clip, bool isOneShot);
    void Sound(Playback& playback) const;
    static void Silence(const Playback& playback);
    void StopOwnClip();
    void AdjustVoices() const;

    std::shared_ptr<AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1;
    bool m_paused = false;
    std::vector<Playback> m_playbacks;
};

/// Makes the source known to scene files, and clips to the asset catalogue.
/// The decoded samples of all the clips that are held at once: a few kilobytes of a sound file
/// can decode to tens of megabytes. A clip that would take the sum past it is refused as it is
/// loaded.
extern Bound HeldSoundBytes;

/// Why a clip was last refused for the sum of decoded sounds, or empty; forgets it. A level's
/// loader asks, since a refused clip is otherwise only a sound that failed to load.
std::string TakeSoundRefusal();

void RegisterAudioTypes();

}  // namespace Platform
