#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationModelCollection.h"
#include "platform/audio/AudioSource.h"

namespace QELM::Engine::Presentation {

/// Plays a battle's sound effects, by id and on pooled sources, and its music. The preferences
/// "PlaySound" and "PlayMusic" switch them off.
class SoundManager : public Platform::Component {
public:
    using Clip = std::shared_ptr<Platform::AudioClip>;

    /// Clips by address, kept from level to level.
    static inline std::map<std::string, Clip> SoundCache;

    static void Describe(Platform::FieldTable<SoundManager>& table);

    /// What follows the address's last slash.
    static std::string ShortName(std::string_view address);

    /// Learns the address of each name.
    void Init(const QM_AnimationSystem::AnimationModelCollection& resourceCollection);

    /// Gives ids to the names. One that has no address is skipped; one whose clip cannot be
    /// loaded is logged as well.
    Platform::Task AsyncLoadAssets(std::vector<std::string> names);

    /// False, with id 0, for a name that is not loaded.
    bool GetSoundId(const std::string& name, int& id) const;

    /// Plays the sound once and returns an instance id, or -1 when sound is switched off.
    int Create(int soundId);
    bool IsPlaying(int instanceId) const;
    /// Asks for the part of the instance's source that IsPlaying reads, so that a caller walking
    /// many sounds can have it arrive while it works on others. A hint only.
    [[gnu::always_inline]] void PrefetchPlaying(int instanceId) const {
        if (const Instance* instance = FindInstance(instanceId)) {
            if (const Platform::AudioSource* source = instance->Playing.Get()) {
                source->PrefetchPlaying();
            }
        }
    }

    /// Frees the instance's source for reuse. A sound that is still going ends by itself.
    void Remove(int instanceId);

    int InstanceCount() const { return static_cast<int>(m_playingSources.size()); }

    Platform::AudioSource& AllocateAudioSource(const std::string& soundName);
    void ReleaseAudioSource(Platform::AudioSource& source);

    /// Starts once the clip has loaded; with `push`, StopMusic can go back to the present music.
    /// False for a name without an address.
    bool PlayMusic(const std::string& name, bool push);

    /// Returns whether earlier music was taken up again.
    bool StopMusic(bool pop);

    // These do nothing until there has been music. A new fade does not stop a running one.
    void Pause();
    void Resume();
    void SetMusicVolume(float value);
    void ResetMusicVolume() { SetMusicVolume(MusicVolumeNormal); }
    void LowerMusicVolume() { FadeMusicVolumeTo(MusicVolumeLower, 1); }
    void ResumeMusicVolume() { FadeMusicVolumeTo(MusicVolumeNormal, 1); }
    void FadeMusicVolumeTo(float targetVolume, float duration);
    Platform::Task FadeMusicVolume(float value, float duration);

    float MusicVolumeNormal = 1;
    float MusicVolumeLower = 0.15f;

private:
    using Source = Platform::Handle<Platform::AudioSource>;
    struct Instance {
        int Id;
        Source Playing;
    };

    /// Null for an id that is not playing or was removed.
    const Instance* FindInstance(int instanceId) const {
        const auto instance =
            std::ranges::lower_bound(m_playingSources, instanceId, {}, &Instance::Id);
        return instance != m_playingSources.end() && instance->Id == instanceId ? &*instance
                                                                                : nullptr;
    }

    void Register(const std::string& name, Clip clip);
    Platform::Task PlayMusicInternal(std::string address, bool push);

    std::map<std::string, std::string> m_nameToAddressDictionary;

    /// A sound id is a position in this list.
    std::vector<Clip> m_audioClips;
    std::map<std::string, int> m_nameToAudioClipDictionary;

    std::deque<Source> m_soundPool;
    int m_lastInstanceId = 0;
    /// By rising id, as they were made, so that an id is found by halving.
    std::vector<Instance> m_playingSources;

    Source m_musicSource;
    std::vector<Clip> m_musicStack;
};

}  // namespace QELM::Engine::Presentation
