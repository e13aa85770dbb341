/*
 * Plays short sounds and music. Names are first tied to addresses, then loaded into a list of
 * clips whose indexes serve as sound ids. Creating a sound takes such an id and returns an
 * instance number, which is what later questions and the removal go by; removal hands the audio
 * source back to a pool for reuse. Music has one looping source of its own and a stack of clips to
 * return to.
 */
#include "engine/presentation/sound/SoundManager.h"

#include <algorithm>

#include "engine/common/VexaUtil.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "platform/services/Preferences.h"

namespace QELM::Engine::Presentation {
namespace {

using Platform::AudioClip;
using Platform::AudioSource;
using Platform::Task;

// On unless 0 is stored. The preference is read at each call, so a change counts from the next
// sound on.
bool IsSoundOn() {
    return Platform::Preferences::GetInt("PlaySound", 1) != 0;
}

// Stricter than the test for sounds: only a stored 1, or nothing stored, counts as on.
bool IsMusicOn() {
    return Platform::Preferences::GetInt("PlayMusic", 1) == 1;
}

void LogFailure(const std::string& address) {
    Platform::Log::Error("Cannot load the sound {}.", address);
}

}  // namespace

void SoundManager::Describe(Platform::FieldTable<SoundManager>& table) {
    table.Field("MusicVolumeNormal", &SoundManager::MusicVolumeNormal)
        .Field("MusicVolumeLower", &SoundManager::MusicVolumeLower);
}

// Without a slash, rfind gives npos, and adding 1 wraps it to 0, so the whole address is returned.
// "a/b/hit" gives "hit".
std::string SoundManager::ShortName(std::string_view address) {
    return std::string(address.substr(address.rfind('/') + 1));
}

void SoundManager::Init(const QM_AnimationSystem::AnimationModelCollection& resourceCollection) {
    const auto& names = resourceCollection.SoundNameList;
    const auto& addresses = resourceCollection.SoundAddressList;
    // Pairs the lists by index and ignores what the longer one has beyond the other. A repeated
    // name keeps its last address.
    for (size_t i = 0; i < std::min(names.size(), addresses.size()); ++i) {
        m_nameToAddressDictionary[names[i]] = addresses[i];
    }
}

// Takes the names by value because the task may outlive the caller's list. Names without an
// address are skipped silently.
Task SoundManager::AsyncLoadAssets(std::vector<std::string> names) {
    std::vector<std::string> namesToLoad, addresses;
    for (const std::string& name : names) {
        const auto address = m_nameToAddressDictionary.find(name);
        if (address == m_nameToAddressDictionary.end()) {
            continue;
        }
        // The cache goes by address, so a clip loaded under one name also serves another that
        // shares its address.
        if (const auto cached = SoundCache.find(address->second); cached != SoundCache.end()) {
            Register(name, cached->second);
        } else {
            namesToLoad.push_back(name);
            addresses.push_back(address->second);
        }
    }

    // The callback is given no address, so counting the calls is what ties a clip to its name.
    // This needs one call for each address, in the order asked, failures included; that is why the
    // count rises before the clip is tested.
    size_t delivered = 0;
    co_await VexaUtil::LoadAssetsMaybeInEditMode<AudioClip>(addresses, [&](const Clip& clip) {
        const size_t index = delivered++;
        if (clip) {
            Register(namesToLoad[index], clip);
            SoundCache.try_emplace(addresses[index], clip);
        } else {
            LogFailure(addresses[index]);
        }
    });
    // Checked after the whole batch, so the clips that did load are already registered when this
    // throws.
    if (std::string refusal = Platform::TakeSoundRefusal(); !refusal.empty()) {
        throw Platform::TooLargeError(std::move(refusal));
    }
}

// The id is the clip's index: with 3 clips held, the next gets 3. Registering a name again points
// it to a new entry, while ids handed out earlier still lead to their old clip.
void SoundManager::Register(const std::string& name, Clip clip) {
    m_nameToAudioClipDictionary[name] = static_cast<int>(m_audioClips.size());
    m_audioClips.push_back(std::move(clip));
}

// The id is set to 0 when the name is unknown, but 0 is also the first clip's id, so callers must
// go by the return value.
bool SoundManager::GetSoundId(const std::string& name, int& id) const {
    const auto entry = m_nameToAudioClipDictionary.find(name);
    const bool found = entry != m_nameToAudioClipDictionary.end();
    id = found ? entry->second : 0;
    return found;
}

// Returns -1, and takes no source, when sounds are off or the id is out of range.
int SoundManager::Create(int soundId) {
    if (!IsSoundOn() || soundId < 0 || soundId >= std::ssize(m_audioClips)) {
        return -1;
    }
    const Clip& clip = m_audioClips[soundId];
    AudioSource& source = AllocateAudioSource("Sound_" + ShortName(clip->Name));
    source.PlayOneShot(clip);
    m_playingSources.push_back({++m_lastInstanceId, source});
    return m_lastInstanceId;
}

// Also false for an instance that has been removed or whose source no longer exists.
bool SoundManager::IsPlaying(int instanceId) const {
    const Instance* instance = FindInstance(instanceId);
    const AudioSource* source = instance ? instance->Playing.Get() : nullptr;
    return source != nullptr && source->IsPlaying();
}

void SoundManager::Remove(int instanceId) {
    const Instance* instance = FindInstance(instanceId);
    if (!instance) {
        return;
    }
    // Copied before the erase, which moves later elements down and leaves the instance pointer
    // unfit to read.
    const Source source = instance->Playing;
    m_playingSources.erase(m_playingSources.begin() + (instance - m_playingSources.data()));
    if (source) {
        ReleaseAudioSource(*source);
    }
}

// The name is used only when a new object is made under this manager. Otherwise the source that
// has waited longest in the pool is taken.
AudioSource& SoundManager::AllocateAudioSource(const std::string& soundName) {
    if (m_soundPool.empty()) {
        return Platform::SceneObject::Create(soundName, &GetTransform())
            .AddComponent<AudioSource>();
    }
    const Source source = m_soundPool.front();
    m_soundPool.pop_front();
    return *source;
}

void SoundManager::ReleaseAudioSource(AudioSource& source) {
    m_soundPool.emplace_back(source);
}

// True means that the name is known, not that the music has loaded or started; loading goes on in
// a task.
bool SoundManager::PlayMusic(const std::string& name, bool push) {
    const auto address = m_nameToAddressDictionary.find(name);
    if (address == m_nameToAddressDictionary.end()) {
        return false;
    }
    ResetMusicVolume();
    StartTask(PlayMusicInternal(address->second, push));
    return true;
}

Task SoundManager::PlayMusicInternal(std::string address, bool push) {
    const auto request = Platform::Assets::LoadAsync<AudioClip>(address);
    co_await request;
    // Nothing has been changed yet, so after a failed load the current clip and the stack stay as
    // they were.
    if (!request.Result()) {
        LogFailure(address);
        co_return;
    }
    // Made for the first music and then kept, so looping is set just once.
    if (!m_musicSource) {
        m_musicSource = AllocateAudioSource("Sound_" + ShortName(address));
        m_musicSource->SetLoop(true);
    }
    // Has to come before the new clip is set, or the earlier one would be lost to the stack.
    if (push && m_musicSource->Clip()) {
        m_musicStack.push_back(m_musicSource->Clip());
    }
    // The clip is set even when music is off, so that it is in place for a later Play.
    m_musicSource->SetClip(request.Result());
    if (IsMusicOn()) {
        m_musicSource->Play();
        ResetMusicVolume();
    }
}

// Returns true only if an earlier clip was taken from the stack. With music off, that clip becomes
// the current one but is paused straight away.
bool SoundManager::StopMusic(bool pop) {
    if (!m_musicSource) {
        return false;
    }
    const bool resumesEarlier = pop && !m_musicStack.empty();
    if (resumesEarlier) {
        m_musicSource->SetClip(std::move(m_musicStack.back()));
        m_musicStack.pop_back();
        m_musicSource->Play();
    } else {
        m_musicSource->Stop();
    }
    if (!IsMusicOn()) {
        m_musicSource->Pause();
    }
    return resumesEarlier;
}

void SoundManager::Pause() {
    if (m_musicSource) {
        m_musicSource->Pause();
    }
}

void SoundManager::Resume() {
    if (m_musicSource) {
        m_musicSource->Play();
    }
}

void SoundManager::SetMusicVolume(float value) {
    if (m_musicSource) {
        m_musicSource->SetVolume(value);
    }
}

void SoundManager::FadeMusicVolumeTo(float targetVolume, float duration) {
    StartTask(FadeMusicVolume(targetVolume, duration));
}

Task SoundManager::FadeMusicVolume(float value, float duration) {
    if (!m_musicSource) {
        co_return;
    }
    const float start = m_musicSource->Volume();
    for (float t = 0; t < 1;) {
        // Progress runs from 0 to 1. At a time scale of 1, a 0.1 second frame in a 2 second fade
        // adds 0.05, which takes a volume from 1 towards 0.5 down to 0.975. A duration of zero or
        // less finishes in one step.
        t += duration > 0 ? Platform::Time::DeltaTime() * (Platform::Time::Scale() / duration) : 1;
        SetMusicVolume(Platform::Lerp(start, value, t));
        co_await Platform::NextFrame();
    }
}

}  // namespace QELM::Engine::Presentation
