#pragma once

#include <string>
#include <vector>

namespace Baker {

struct Note {
    /// In steps.
    int Start = 0;
    int Length = 1;

    float Hertz = 440;
};

/// Notes written as text, a word a step: "A4" or "C#5" or "Bb2" starts a note, "D3+F3+A3" a chord,
/// "-" holds what sounded last and "." is a rest. Bar lines "|" are for the reader.
struct Score {
    /// Throws a FormatError for any other word.
    static Score Parse(const std::vector<std::string>& lines);

    std::vector<Note> Notes;
    int Steps = 0;
};

}  // namespace Baker
