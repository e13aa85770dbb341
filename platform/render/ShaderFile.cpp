/*
 * Turns the text of a shader file into a ShaderDefinition in two steps. The parser goes line by
 * line, applies the directives and deals the other lines out to the vertex and fragment sources of
 * the current pass. Then the includes are expanded, separately for each stage of each pass. Both
 * steps keep line numbers true to the files, so that a compiler's message points at the right
 * place.
 */
#include "platform/render/ShaderFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/Errors.h"
#include "platform/core/Text.h"
#include "platform/render/Texture.h"

namespace Platform::ShaderFile {
namespace {

using Words = std::vector<std::string>;

// Each in the order of its enumeration.
const Words BlendFactors = {"Zero",
                            "One",
                            "DstColor",
                            "SrcColor",
                            "OneMinusDstColor",
                            "SrcAlpha",
                            "OneMinusSrcColor",
                            "DstAlpha",
                            "OneMinusDstAlpha",
                            "SrcAlphaSaturate",
                            "OneMinusSrcAlpha"};
const Words CullModes = {"Off", "Front", "Back"};
const Words DepthTests = {"Always", "Less", "LessEqual", "Equal", "Greater"};
// Off is 0 and On is 1, the numbers that DepthWrite holds.
const Words Switches = {"Off", "On"};

const std::map<std::string, int> Queues = {
    {"Background", RenderQueue::Background}, {"Geometry", RenderQueue::Geometry},
    {"AlphaTest", RenderQueue::AlphaTest},   {"Transparent", RenderQueue::Transparent},
    {"Overlay", RenderQueue::Overlay},
};

// Cuts off a trailing comment. Runs of spaces give empty words, which are dropped so that they do
// not count as arguments.
Words SplitWords(std::string_view line) {
    Words words = Text::Split(line.substr(0, line.find("//")), ' ');
    std::erase(words, "");
    return words;
}

float ParseNumber(const std::string& word) {
    const std::optional<double> number = Text::ParseDouble(word);
    if (!number) {
        throw FormatError(fmt::format("\"{}\" is not a number", word));
    }
    return static_cast<float>(*number);
}

/// One of `choices`, or the name of a property in square brackets.
void ParseSetting(PassSetting& setting, const std::string& word, const Words& choices) {
    // "[_Src]" stores the property "_Src" to be looked up at the draw, and leaves the constant as
    // it was.
    if (word.starts_with('[') && word.ends_with(']')) {
        setting.Property = PropertyName(word.substr(1, word.size() - 2));
        return;
    }
    const auto choice = std::ranges::find(choices, word);
    if (choice == choices.end()) {
        throw FormatError(fmt::format("\"{}\" is not one of {}", word, fmt::join(choices, ", ")));
    }
    // The index is the enumeration's value: "SrcAlpha" is at 5, as is BlendFactor::SrcAlpha.
    // Assigning the whole setting also clears a property that the common part may have set.
    setting = {static_cast<int>(choice - choices.begin())};
}

/// Puts included files in place, each one once.
class IncludeExpander {
public:
    explicit IncludeExpander(const IncludeReader& read) : m_read(read) {}

    // Calls itself for files that include others. A name is marked as seen before its file is
    // expanded, so files that include each other come to an end.
    std::string Expand(std::string_view text, int sourceNumber = 0) {
        std::string result;
        int lineNumber = 0;
        for (const std::string& line : Text::Split(text, '\n')) {
            ++lineNumber;
            if (!Text::Trim(line).starts_with("#include")) {
                result += line + '\n';
                continue;
            }
            const Words pieces = Text::Split(line, '"');
            // The line #include "a" splits at its quotes into three pieces, with the name in the
            // middle. An unclosed quote gives only two.
            if (pieces.size() < 3) {
                throw FormatError(fmt::format("{} lacks a quoted name", line));
            }
            if (m_seen.insert(pieces[1]).second) {
                // Counts the names seen so far, so the first include is source 1, the next new one
                // 2, and 0 is left for the shader itself.
                const int number = static_cast<int>(m_seen.size());
                result += fmt::format("#line 1 {}\n", number) + Expand(m_read(pieces[1]), number);
            }
            result += fmt::format("#line {} {}\n", lineNumber + 1, sourceNumber);
        }
        return result;
    }

private:
    // Not a copy: the reader must outlive the expander.
    const IncludeReader& m_read;
    std::set<std::string> m_seen;
};

/// Sorts a file's lines into passes and stages. A stage gets an empty line for each line that is
/// not its own, so that the compiler's line numbers are those of the file.
class Parser {
public:
    explicit Parser(ShaderDefinition& shader) : m_shader(shader) {}

    void ReadLine(std::string_view line) {
        if (Text::Trim(line).starts_with('@')) {
            ReadDirective(SplitWords(Text::Trim(line)));
            line = {};
        }
        // Fetched after the directive is carried out, so the line of an "@pass" already counts
        // towards the new pass.
        ShaderPass& pass = Current();
        Append(pass, m_stage != Stage::Fragment ? line : "", m_stage != Stage::Vertex ? line : "");
        if (&pass != &m_common) {
            Append(m_common, "", "");
        }
    }

    /// A file without "@pass" is one pass.
    void Finish() {
        if (m_shader.Passes.empty()) {
            m_shader.Passes.push_back(m_common);
        }
    }

private:
    // Lines under Both go into the two sources alike, such as declarations that stand before
    // "@vertex".
    enum class Stage { Both, Vertex, Fragment };

    static void Append(ShaderPass& pass, std::string_view vertex, std::string_view fragment) {
        pass.VertexSource.append(vertex).push_back('\n');
        pass.FragmentSource.append(fragment).push_back('\n');
    }

    ShaderPass& Current() { return m_shader.Passes.empty() ? m_common : m_shader.Passes.back(); }

    void ReadDirective(const Words& words) {
        // The number of arguments must match exactly, so "@cull" alone falls through to the error
        // at the end. There is a first word, since the line starts with '@'.
        const auto is = [&](std::string_view name, size_t arguments) {
            return words[0] == name && words.size() == arguments + 1;
        };
        ShaderPass& pass = Current();
        if (is("@pass", 0)) {
            // The copy is of the common part, not of the pass before, so state set in one pass
            // does not carry over to the next.
            m_shader.Passes.push_back(m_common);
            m_stage = Stage::Both;
        } else if (is("@vertex", 0)) {
            m_stage = Stage::Vertex;
        } else if (is("@fragment", 0)) {
            m_stage = Stage::Fragment;
        } else if (is("@queue", 1) || is("@queue", 2)) {
            // The queue, the type and the defaults belong to the whole shader, wherever they
            // stand; for the queue and the type the last one wins.
            ReadQueue(words);
        } else if (is("@type", 1)) {
            m_shader.RenderType = words[1];
        } else if (is("@default", 2) || is("@default", 5)) {
            ReadDefault(words);
        } else if (is("@blend", 2)) {
            ParseSetting(pass.SourceBlend, words[1], BlendFactors);
            ParseSetting(pass.DestinationBlend, words[2], BlendFactors);
        } else if (is("@zwrite", 1)) {
            ParseSetting(pass.DepthWrite, words[1], Switches);
        } else if (is("@ztest", 1)) {
            ParseSetting(pass.DepthCompare, words[1], DepthTests);
        } else if (is("@cull", 1)) {
            ParseSetting(pass.Cull, words[1], CullModes);
        } else if (is("@offset", 2)) {
            pass.OffsetFactor = ParseNumber(words[1]);
            pass.OffsetUnits = ParseNumber(words[2]);
        } else if (is("@once", 0)) {
            pass.OncePerPixel = true;
        } else {
            throw FormatError(fmt::format("\"{}\" is no directive", fmt::join(words, " ")));
        }
    }

    void ReadQueue(const Words& words) {
        const auto queue = Queues.find(words[1]);
        const std::optional<int> offset = words.size() > 2 ? Text::ParseInt(words[2]) : 0;
        if (queue == Queues.end() || !offset) {
            throw FormatError("@queue takes a queue's name and, if need be, a whole number");
        }
        // "@queue Transparent 10" gives 3000 + 10 = 3010. Without the second word the offset is 0.
        m_shader.Queue = queue->second + *offset;
    }

    // One number makes a float, as in "@default _Cutoff 0.5", and four make a vector. The word
    // "black" is looked for first, since it would fail as a number.
    void ReadDefault(const Words& words) {
        if (words[2] == "black") {
            m_shader.Defaults.SetTexture(words[1], Texture::Black());
        } else if (words.size() == 3) {
            m_shader.Defaults.SetFloat(words[1], ParseNumber(words[2]));
        } else {
            m_shader.Defaults.SetVector(words[1], {ParseNumber(words[2]), ParseNumber(words[3]),
                                                   ParseNumber(words[4]), ParseNumber(words[5])});
        }
    }

    ShaderDefinition& m_shader;

    /// What stands before the first "@pass": every pass starts as a copy of it.
    ShaderPass m_common;
    Stage m_stage = Stage::Both;
};

}  // namespace

ShaderDefinition Read(std::string_view name, std::string_view text,
                      const IncludeReader& readInclude) {
    ShaderDefinition shader;
    shader.Name = name;
    Parser parser(shader);
    // Declared outside the try block so that the handler can name the line that failed.
    int lineNumber = 0;
    try {
        for (const std::string& line : Text::Split(text, '\n')) {
            ++lineNumber;
            parser.ReadLine(line);
        }
    } catch (const FormatError& error) {
        throw FormatError(
            fmt::format("Shader \"{}\", line {}: {}.", name, lineNumber, error.what()));
    }
    parser.Finish();

    try {
        for (ShaderPass& pass : shader.Passes) {
            // A fresh expander for each source: the stages are compiled apart, so a file that both
            // include must appear in both.
            pass.VertexSource = IncludeExpander(readInclude).Expand(pass.VertexSource);
            pass.FragmentSource = IncludeExpander(readInclude).Expand(pass.FragmentSource);
        }
    } catch (const Error& error) {
        // Catches the wider Error, as the reader may throw other kinds than FormatError.
        throw FormatError(fmt::format("Shader \"{}\": {}", name, error.what()));
    }
    return shader;
}

}  // namespace Platform::ShaderFile
