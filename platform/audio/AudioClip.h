#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// A decoded sound, held whole in memory.
struct AudioClip {
    std::string Name;
    int SampleRate = 44100;
    int Channels = 1;

    /// With two channels, left and right take turns.
    std::vector<int16_t> Samples;

    /// In seconds.
    double Length() const { return static_cast<double>(Samples.size() / Channels) / SampleRate; }

    /// The most sample bytes that a sound decodes to: about six minutes of stereo at 44.1 kHz.
    static constexpr size_t LargestSampleBytes = size_t{64} << 20;

    /// Reads 16-bit WAV or Ogg Vorbis, mono or stereo. Throws a FormatError for anything else, and
    /// a TooLargeError for a sound that would decode to more than `largest` bytes (at most
    /// LargestSampleBytes), found before its samples are copied or as they are decoded.
    static AudioClip Decode(std::string_view bytes, size_t largest = LargestSampleBytes);

    std::string ToWav() const;
};

}  // namespace Platform
