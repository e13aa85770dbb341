/*
 * Reads JSON text as a stream of events and fills the record as they come, with no tree in
 * between. MergeJson runs the parser over a JsonReader, which hands events to a RecordBuilder and
 * stores a failure instead of throwing it. Repeated map keys are folded after the parse, and only
 * then does ThrowIfFailed raise what was stored. JsonNotes finds line numbers for its remarks by
 * searching the text again.
 */
#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/core/Json.h"
#include "platform/core/JsonKeys.h"
#include "platform/core/MemoryAccount.h"
#include "platform/core/Text.h"
#include "schema/records/JsonForm.h"
#include "schema/records/OrderedMaps.h"
#include "schema/records/RecordBuilder.h"

namespace QELM::Records {
namespace {

using Json = nlohmann::json;

std::string LineAndColumn(std::string_view text, size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const size_t lineStart = before.rfind('\n') + 1;
    return fmt::format("line {}, column {}", std::ranges::count(before, '\n') + 1,
                       before.size() - lineStart + 1);
}

/// The parser's complaint without its error code and position.
std::string ReasonOf(const Json::exception& error) {
    const std::string_view message = error.what();
    const size_t colon = message.find(": ");
    return std::string(colon == std::string_view::npos ? message : message.substr(colon + 2));
}

/// Hands the parser's events to a RecordBuilder. After a misfit it only listens, since malformed
/// text further on is the graver fault and the one to report.
class JsonReader final : public nlohmann::json_sax<Json> {
public:
    JsonReader(Record& record, std::string_view text, UnknownKeys unknownKeys, JsonNotes* notes)
        : m_builder(record, unknownKeys, notes), m_text(text) {}

    // A syntax error goes first even when a misfit was met earlier in the text.
    void ThrowIfFailed() const {
        if (m_syntaxError) {
            throw *m_syntaxError;
        }
        // The parser takes a NUL for the end of the text.
        if (const size_t nul = m_text.find('\0'); nul != std::string_view::npos) {
            throw JsonSyntaxError("unexpected NUL character", LineAndColumn(m_text, nul));
        }
        if (m_misfit) {
            throw *m_misfit;
        }
    }

    bool start_object(size_t) override { return Forward(&RecordBuilder::BeginObject); }
    bool start_array(size_t) override { return Forward(&RecordBuilder::BeginArray); }
    bool end_object() override { return Forward(&RecordBuilder::End); }
    bool end_array() override { return Forward(&RecordBuilder::End); }
    bool key(string_t& key) override { return Forward(&RecordBuilder::Key, key); }
    bool null() override { return Value(nullptr); }
    bool boolean(bool value) override { return Value(value); }
    bool string(string_t& value) override { return Value(value); }
    bool number_float(double value, const string_t&) override { return Value(value); }
    bool binary(binary_t&) override { return false; }

    /// Called only for numbers with a minus sign, so a zero was written "-0".
    bool number_integer(int64_t value) override { return value == 0 ? Value(-0.0) : Value(value); }

    // A number above the largest int64_t goes on as a double: 9223372036854775808 becomes 2^63,
    // which suits a real field but which ToInt64 refuses as out of range.
    bool number_unsigned(uint64_t value) override {
        return std::in_range<int64_t>(value) ? Value(static_cast<int64_t>(value))
                                             : Value(static_cast<double>(value));
    }

    bool parse_error(size_t charactersRead, const std::string& token,
                     const Json::exception& error) override {
        // A number too large for a double, such as 1e999, is still well-formed text, so it counts
        // as a misfit, and an earlier misfit stays. In "[1e999]" 6 characters have been read and
        // the token has 5, so it starts at offset 1, column 2.
        if (dynamic_cast<const Json::out_of_range*>(&error) == nullptr) {
            m_syntaxError.emplace(ReasonOf(error), LineAndColumn(m_text, charactersRead - 1));
        } else if (!m_misfit) {
            m_misfit.emplace("Value out of range: " + token,
                             LineAndColumn(m_text, charactersRead - token.size()));
        }
        return false;
    }

private:
    bool Value(JsonScalar value) { return Forward(&RecordBuilder::Value, std::move(value)); }

    template <typename Event, typename... Arguments>
    bool Forward(Event event, Arguments&&... arguments) {
        // A few megabytes of text can make records of gigabytes, so the budget is looked at as
        // they grow rather than only once they are whole.
        constexpr uint32_t EventsBetweenChecks = 4096;
        // Stands outside the try, so that nothing Check throws is stored as a misfit.
        if (++m_events % EventsBetweenChecks == 0) {
            Platform::Memory::Check();
        }
        try {
            if (!m_misfit) {
                (m_builder.*event)(std::forward<Arguments>(arguments)...);
            }
        } catch (const Platform::FormatError& error) {
            // Taken while the builder still stands where it threw; from here on m_misfit keeps
            // events away from it.
            const std::string path = m_builder.Path();
            Platform::LogSubject subject = error.Subject();
            subject.Field = path;
            m_misfit.emplace(error.what(), path, std::move(subject));
        }
        // True even after a misfit, so that the parser goes on and can still find malformed text.
        return true;
    }

    RecordBuilder m_builder;
    std::string_view m_text;
    uint32_t m_events = 0;
    std::optional<JsonSyntaxError> m_syntaxError;
    std::optional<JsonSchemaError> m_misfit;
};

}  // namespace

void JsonNotes::Add(std::string line, std::string field) {
    // Both lists grow together, so an index means the same note in each.
    if (Lines.size() < MostLines) {
        Lines.push_back(std::move(line));
        Fields.push_back(std::move(field));
    } else {
        ++Unlisted;
    }
}

void JsonNotes::AddAt(std::string_view key, std::string line, std::string field) {
    // Only listed notes are looked for, so that a text of many slips is still searched once.
    if (Lines.size() < MostLines) {
        // The next search starts one character past this key, so a second note on the same key
        // finds its next occurrence. This relies on notes coming in the order of the text. A key
        // that is not found leaves the line without a number.
        if (const size_t at = Platform::KeyAt(Text, key, Searched); at != std::string_view::npos) {
            Searched = at + 1;
            line = fmt::format("line {}: {}", Platform::Text::LineAt(Text, at), line);
        }
    }
    Add(std::move(line), std::move(field));
}

// Searches from the start and leaves Searched alone, because MergeJson reports duplicates after
// the parse, when Searched may already lie past the key.
void JsonNotes::AddAtLast(std::string_view key, std::string line) {
    if (Lines.size() < MostLines) {
        size_t last = std::string_view::npos;
        for (size_t at = Platform::KeyAt(Text, key, 0); at != std::string_view::npos;
             at = Platform::KeyAt(Text, key, at + 1)) {
            last = at;
        }
        if (last != std::string_view::npos) {
            line = fmt::format("line {}: {}", Platform::Text::LineAt(Text, last), line);
        }
    }
    Add(std::move(line));
}

void MergeJson(Record& record, std::string_view text, UnknownKeys unknownKeys, JsonNotes* notes) {
    Platform::RequireJsonValues(text);
    if (notes != nullptr) {
        notes->Text = text;
    }
    JsonReader reader(record, text, unknownKeys, notes);
    Json::sax_parse(text, &reader);
    OrderedMaps::DuplicateKey noteDuplicate;
    if (notes != nullptr) {
        noteDuplicate = [notes](const Field& map, const std::string& key) {
            notes->AddAtLast(key, fmt::format("the key \"{}\" is written twice in {}; the last "
                                              "one counts",
                                              key, map.name()));
        };
    }
    // Comes before ThrowIfFailed, so that what a record keeps after a fault has its repeated keys
    // folded too.
    OrderedMaps::FoldDuplicates(record, noteDuplicate);
    reader.ThrowIfFailed();
}

}  // namespace QELM::Records
