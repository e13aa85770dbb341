/*
 * Synthesises the samples of one note. Play reads a prepared cycle of the tone or, without
 * harmonics, filtered noise, at a pitch that may slide and tremble, and shapes it by attack, decay
 * and release. The phase and the noise filters carry over from sample to sample, so these must be
 * made in order.
 */
#include "tools/baker/sounds/Voice.h"

#include "platform/geometry/Random.h"

namespace Baker {
namespace {

constexpr float FullTurn = 2 * Platform::Pi;
constexpr float VibratoHertz = 5.5f;
constexpr int CycleSamples = 1024;

/// One cycle of the tone, without the overtones that the sample rate cannot carry.
std::vector<float> MakeCycle(const std::vector<float>& harmonics, float hertz) {
    std::vector<float> cycle(CycleSamples);
    // Overtones from half the sample rate up would fold back as false lower tones.
    for (size_t n = 1; n <= harmonics.size() && n * hertz < Voice::SampleRate / 2; ++n) {
        for (int i = 0; i < CycleSamples; ++i) {
            cycle[i] += harmonics[n - 1] * std::sin(FullTurn * n * i / CycleSamples);
        }
    }
    return cycle;
}

/// White noise through two low-pass filters, about as loud whatever their frequency.
class MuffledNoise {
public:
    float Next(float cyclesPerSample) {
        // Less noise passes as the filters close, hence the division by the root of `share`: 0.01
        // cycles a sample gives a share of 0.061 and a gain of 6.1.
        const float share = 1 - std::exp(-FullTurn * cyclesPerSample);
        m_once += share * (m_random.Range(-1.0f, 1.0f) - m_once);
        m_twice += share * (m_once - m_twice);
        return share > 0 ? m_twice * 1.5f / std::sqrt(share) : 0;
    }

private:
    Platform::Random m_random;
    float m_once = 0;
    float m_twice = 0;
};

}  // namespace

void Voice::Describe(Platform::FieldTable<Voice>& table) {
    table.Field("Notes", &Voice::Notes)
        .Field("Volume", &Voice::Volume)
        .Field("Harmonics", &Voice::Harmonics)
        .Field("Attack", &Voice::Attack)
        .Field("HalfLife", &Voice::HalfLife)
        .Field("Release", &Voice::Release)
        .Field("Slide", &Voice::Slide)
        .Field("Vibrato", &Voice::Vibrato);
}

std::vector<float> Voice::Play(float hertz, float seconds) const {
    const std::vector<float> cycle = MakeCycle(Harmonics, hertz);
    const bool isNoise = Harmonics.empty();
    const float end = seconds + std::max(Release, 0.0f);

    std::vector<float> samples(static_cast<size_t>(end * SampleRate));
    MuffledNoise noise;
    float phase = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float time = static_cast<float>(i) / SampleRate;
        // In semitones: a Slide of -12 halves the pitch within a second.
        const float bend = Slide * time + Vibrato * std::sin(FullTurn * VibratoHertz * time);
        const float step = std::min(hertz * std::exp2(bend / 12) / SampleRate, 0.5f);
        const float wave = isNoise ? noise.Next(step) : cycle[int(phase * CycleSamples)];
        // Adding up steps, rather than multiplying by the time, bends the pitch without a jump.
        // The remainder is below 1, which keeps the index below CycleSamples.
        phase = std::fmod(phase + step, 1.0f);

        // With an Attack of 0 no `time` is smaller, so nothing divides by it.
        const float rise = time < Attack ? time / Attack : 1;
        const float decay = HalfLife > 0 ? std::exp2(-time / HalfLife) : 1;
        const float fall = time > seconds ? (end - time) / Release : 1;
        samples[i] = wave * Volume * rise * decay * fall;
    }
    return samples;
}

}  // namespace Baker
