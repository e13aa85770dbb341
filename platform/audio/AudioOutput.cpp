/*
 * Plays clips through a fixed pool of OpenAL sources, each fed from a buffer that is uploaded once
 * and shared for as long as its clip lives. Start claims a source that is not playing and stamps
 * it with a new voice number. Adjust and Stop look that number up again, so a voice whose channel
 * has been reused finds nothing and the call has no effect. The output is published through
 * Current only after a device and context are ready.
 */
#include "platform/audio/AudioOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/geometry/Scalar.h"

namespace Platform {
namespace {

constexpr int ChannelCount = 48;

// Pairs of a key and its value, ended by 0. Render depends on mono shorts: one frame is then
// exactly one int16_t.
constexpr ALCint LoopbackFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_MONO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_SHORT_SOFT,
                                     ALC_FREQUENCY,
                                     AudioOutput::LoopbackRate,
                                     0};

AudioOutput* current = nullptr;
// Counts on across outputs and is raised before use, so the first voice is 1 and a number kept
// from an earlier output matches nothing in a later one.
AudioOutput::Voice lastVoice = 0;

}  // namespace

AudioOutput::AudioOutput(Kind kind) {
    const bool loopback = kind == Kind::Loopback;
    m_device = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    m_context =
        m_device ? alcCreateContext(m_device, loopback ? LoopbackFormat : nullptr) : nullptr;
    // The al calls below act on the current context, so it must be set first. Leaving here keeps
    // the channels empty and Current null.
    if (!m_context || !alcMakeContextCurrent(m_context)) {
        Log::Warning("There is no sound device; the game will be silent.");
        return;
    }
    m_channels.resize(ChannelCount);
    for (Channel& channel : m_channels) {
        alGenSources(1, &channel.Source);
    }
    current = this;
}

AudioOutput::~AudioOutput() {
    // Sources go before buffers, as OpenAL will not delete a buffer that is still attached to a
    // source; both need the context to be current still.
    for (const Channel& channel : m_channels) {
        alDeleteSources(1, &channel.Source);
    }
    for (const Upload& upload : m_uploads) {
        alDeleteBuffers(1, &upload.Buffer);
    }
    if (m_context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
    }
    if (m_device) {
        alcCloseDevice(m_device);
    }
    current = nullptr;
}

AudioOutput* AudioOutput::Current() {
    return current;
}

AudioOutput::Voice AudioOutput::Start(const std::shared_ptr<AudioClip>& clip, double from,
                                      float volume, bool loop) {
    Channel* channel = FreeChannel();
    if (!channel) {
        return 0;
    }
    // From here on the voice that last used this channel is no longer found.
    channel->Playing = ++lastVoice;
    // The channel must keep its old clip until the new buffer is attached: BufferFor deletes the
    // buffers of clips that are gone, and the old one is still on this source.
    alSourcei(channel->Source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    channel->Clip = clip;
    alSourcef(channel->Source, AL_SEC_OFFSET, static_cast<float>(from));
    Adjust(channel->Playing, volume, loop);
    alSourcePlay(channel->Source);
    return channel->Playing;
}

void AudioOutput::Adjust(Voice voice, float volume, bool loop) {
    if (const Channel* channel = Find(voice)) {
        alSourcef(channel->Source, AL_GAIN, Clamp01(volume));
        alSourcei(channel->Source, AL_LOOPING, loop);
    }
}

void AudioOutput::Stop(Voice voice) {
    if (const Channel* channel = Find(voice)) {
        alSourceStop(channel->Source);
    }
}

std::vector<int16_t> AudioOutput::Render(int count) {
    std::vector<int16_t> samples(count);
    alcRenderSamplesSOFT(m_device, samples.data(), count);
    return samples;
}

AudioOutput::Channel* AudioOutput::Find(Voice voice) {
    const auto channel = std::ranges::find(m_channels, voice, &Channel::Playing);
    // Channels that have not played yet hold 0, so without this test voice 0 would match one of
    // them.
    return voice != 0 && channel != m_channels.end() ? &*channel : nullptr;
}

AudioOutput::Channel* AudioOutput::FreeChannel() {
    const auto channel = std::ranges::find_if(m_channels, [](const Channel& candidate) {
        ALint state = AL_STOPPED;
        alGetSourcei(candidate.Source, AL_SOURCE_STATE, &state);
        return state != AL_PLAYING;
    });
    return channel != m_channels.end() ? &*channel : nullptr;
}

unsigned AudioOutput::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    for (const Upload& upload : m_uploads) {
        if (upload.Clip.lock() == clip) {
            return upload.Buffer;
        }
    }
    // A channel holds on to its clip, so the buffer of a clip that is gone is attached nowhere.
    std::erase_if(m_uploads, [](const Upload& upload) {
        if (upload.Clip.expired()) {
            alDeleteBuffers(1, &upload.Buffer);
        }
        return upload.Clip.expired();
    });
    Upload& upload = m_uploads.emplace_back(Upload{clip});
    alGenBuffers(1, &upload.Buffer);
    // The size is in bytes: 1000 samples, counted over both channels in stereo, make 2000.
    alBufferData(upload.Buffer, clip->Channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 clip->Samples.data(), static_cast<ALsizei>(clip->Samples.size() * sizeof(int16_t)),
                 clip->SampleRate);
    return upload.Buffer;
}

}  // namespace Platform
