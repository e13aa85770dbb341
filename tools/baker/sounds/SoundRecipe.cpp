/*
 * Mixes the voices of a recipe into one sound and writes it as a WAV. Mix parses the scores,
 * performs them and adds the echo and the loop; BakeSound then scales the result by its loudest
 * sample. Because of that scaling, a voice's own volume counts just in relation to the others.
 */
#include "tools/baker/sounds/SoundRecipe.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

#include "platform/audio/AudioClip.h"
#include "platform/core/Errors.h"
#include "tools/baker/sounds/Score.h"
#include "tools/baker/sounds/Voice.h"

namespace Baker {
namespace {

using Platform::FormatError;
using Samples = std::vector<float>;

struct SoundSource {
    static void Describe(Platform::FieldTable<SoundSource>& table) {
        table.Field("Step", &SoundSource::Step)
            .Field("Loops", &SoundSource::Loops)
            .Field("Volume", &SoundSource::Volume)
            .Field("Echo", &SoundSource::Echo)
            .Field("Voices", &SoundSource::Voices);
    }

    // Rounded from the start of the piece each time, so that errors do not add up from step to
    // step.
    size_t SampleAt(int step) const { return std::lround(double{Step} * step * Voice::SampleRate); }

    /// Seconds for each word of the voices' notes.
    float Step = 0.1f;
    /// In a loop, shorter voices repeat until the longest has ended.
    bool Loops = false;
    /// Of the loudest sample.
    float Volume = 0.5f;
    /// The strength with which everything sounds again, `EchoSteps` later.
    float Echo = 0;
    std::map<std::string, Voice> Voices;
};

constexpr int EchoSteps = 3;

// `samples` must not be `mix` itself, since growing the one would change the other.
void MixIn(Samples& mix, size_t start, const Samples& samples, float gain = 1) {
    mix.resize(std::max(mix.size(), start + samples.size()));
    for (size_t i = 0; i < samples.size(); ++i) {
        mix[start + i] += samples[i] * gain;
    }
}

Samples Perform(const Voice& voice, const Score& score, const SoundSource& source) {
    Samples part;
    for (const Note& note : score.Notes) {
        MixIn(part, source.SampleAt(note.Start), voice.Play(note.Hertz, note.Length * source.Step));
    }
    return part;
}

/// What rings on past the end is heard at the start.
Samples WrappedAround(const Samples& mix, size_t length) {
    Samples loop(length);
    // With a length of 1000, sample 1200 is added to sample 200.
    for (size_t i = 0; i < mix.size(); ++i) {
        loop[i % length] += mix[i];
    }
    return loop;
}

Samples Mix(const SoundSource& source) {
    std::map<std::string, Score> scores;
    int steps = 0;
    for (const auto& [name, voice] : source.Voices) {
        scores[name] = Score::Parse(voice.Notes);
        steps = std::max(steps, scores[name].Steps);
    }

    Samples mix;
    for (const auto& [name, score] : scores) {
        // Notes are looked at first: a score with a note has at least one step, so the remainder
        // is defined. In a loop of 16 steps a voice of 4 fits and one of 6 does not.
        if (score.Notes.empty() || (source.Loops && steps % score.Steps != 0)) {
            throw FormatError(fmt::format("the voice \"{}\" has {} notes in {} steps, of {} in all",
                                          name, score.Notes.size(), score.Steps, steps));
        }
        const Samples part = Perform(source.Voices.at(name), score, source);
        for (int start = 0; start < (source.Loops ? steps : 1); start += score.Steps) {
            MixIn(mix, source.SampleAt(start), part);
        }
    }
    if (source.Echo > 0) {
        // Mixes in a copy, so that the echo sounds once and does not feed itself. It comes before
        // the wrapping, so a loop's last echoes ring on at its start.
        MixIn(mix, source.SampleAt(EchoSteps), Samples(mix), source.Echo);
    }
    return source.Loops ? WrappedAround(mix, source.SampleAt(steps)) : mix;
}

}  // namespace

void BakeSound(Job& job) {
    const auto source = job.SourceAs<SoundSource>();
    // A step of less than half a sample rounds to none and would give a loop no length.
    if (source.Step <= 0 || source.SampleAt(1) == 0 || source.Volume <= 0 || source.Volume > 1) {
        throw FormatError("Step must be above 0, and Volume above 0 and at most 1");
    }
    const Samples mix = Mix(source);
    float peak = 0;
    for (const float sample : mix) {
        peak = std::max(peak, std::abs(sample));
    }
    if (peak == 0) {
        throw FormatError("the sound is silent");
    }

    Platform::AudioClip clip{.SampleRate = Voice::SampleRate};
    for (const float sample : mix) {
        // A Volume of at most 1 keeps this within 16 bits: a sample of -2 with a peak of 2 and a
        // Volume of 0.5 becomes -16383.
        clip.Samples.push_back(static_cast<int16_t>(sample / peak * source.Volume * INT16_MAX));
    }
    job.Write(job.Name() + ".wav", clip.ToWav());
}

}  // namespace Baker
