#pragma once

#include <AL/alc.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Platform {

/// Where sound goes, for as long as this object lives; there is one at a time. Without one the
/// game runs just the same, in silence.
class AudioOutput {
public:
    enum class Kind {
        Speakers,
        /// Mixes into memory, on request: see Render.
        Loopback,
    };

    /// One playing of a clip. It means nothing once that has ended; 0 never means anything.
    using Voice = uint64_t;

    static constexpr int LoopbackRate = 44100;

    /// Logs a warning and stays silent when there is no such device.
    explicit AudioOutput(Kind kind = Kind::Speakers);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// Null when nothing can be heard.
    static AudioOutput* Current();

    /// Gives 0 when every channel is busy. `from` is in seconds.
    Voice Start(const std::shared_ptr<AudioClip>& clip, double from, float volume, bool loop);
    void Adjust(Voice voice, float volume, bool loop);
    void Stop(Voice voice);

    /// The next samples of a loopback output, in mono.
    std::vector<int16_t> Render(int count);

private:
    struct Channel {
        unsigned Source = 0;
        Voice Playing = 0;
        std::shared_ptr<AudioClip> Clip;
    };

    struct Upload {
        std::weak_ptr<AudioClip> Clip;
        unsigned Buffer = 0;
    };

    Channel* Find(Voice voice);
    Channel* FreeChannel();
    unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);

    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    std::vector<Channel> m_channels;
    std::vector<Upload> m_uploads;
};

}  // namespace Platform
