#pragma once

#include <string>
#include <vector>

#include "platform/core/FieldTable.h"

namespace Baker {

/// An instrument and what it plays. Times are seconds.
struct Voice {
    static constexpr int SampleRate = 22050;

    static void Describe(Platform::FieldTable<Voice>& table);

    /// The samples of one note that is held for `seconds`, with its release.
    std::vector<float> Play(float hertz, float seconds) const;

    /// Lines of a Score.
    std::vector<std::string> Notes;
    float Volume = 1;

    /// The strength of the note itself and of each overtone. With none the voice is noise, in
    /// which frequencies above the note's are muffled.
    std::vector<float> Harmonics;

    float Attack = 0.003f;
    /// The time in which a held note loses half its strength; 0 sustains it.
    float HalfLife = 0;
    float Release = 0.03f;

    /// Semitones a second.
    float Slide = 0;
    /// Semitones each way.
    float Vibrato = 0;
};

}  // namespace Baker
