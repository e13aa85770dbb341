/*
 * Reads notes from text into starts, lengths and pitches. Parse feeds the words to AddStep, which
 * moves the score on by one step for each; steps run on from line to line, so a line break takes
 * no time.
 */
#include "tools/baker/sounds/Score.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/Errors.h"
#include "platform/core/Text.h"

namespace Baker {
namespace {

namespace Text = Platform::Text;

float HertzOf(const std::string& name) {
    constexpr std::string_view Semitones = "C D EF G A B";
    constexpr int ConcertA = 4 * 12 + 9;

    // A letter's place in the string is its semitone above C, with blanks for the black keys. An
    // empty name yields the terminating null, which is not found.
    const size_t letter = Semitones.find(name[0]);
    const int accidental = name.size() < 2 ? 0 : name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    if (letter != std::string_view::npos) {
        const auto octave = Text::ParseInt(name.substr(accidental == 0 ? 1 : 2));
        if (octave && *octave >= 0 && *octave <= 8) {
            // "Bb2" is 24 + 11 - 1 = 34, which is 23 below the 57 of A4 and makes 116.5 Hz.
            const int semitone = *octave * 12 + static_cast<int>(letter) + accidental;
            return 440 * std::exp2((semitone - ConcertA) / 12.0f);
        }
    }
    throw Platform::FormatError(fmt::format("\"{}\" is no note", name));
}

void AddStep(Score& score, const std::string& word) {
    if (word == "-") {
        // Lengthens the notes that end exactly here, so a chord is held whole and a hold after a
        // rest stays silent.
        for (Note& note : score.Notes) {
            note.Length += note.Start + note.Length == score.Steps;
        }
    } else if (word != ".") {
        for (const std::string& name : Text::Split(word, '+')) {
            score.Notes.push_back({score.Steps, 1, HertzOf(name)});
        }
    }
    ++score.Steps;
}

}  // namespace

Score Score::Parse(const std::vector<std::string>& lines) {
    Score score;
    for (const std::string& line : lines) {
        for (const std::string& word : Text::Split(line, ' ')) {
            if (!word.empty() && word != "|") {
                AddStep(score, word);
            }
        }
    }
    return score;
}

}  // namespace Baker
