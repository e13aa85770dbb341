#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/core/Json.h"
#include "platform/core/MemoryAccount.h"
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
    JsonReader(Record& record, std::string_view text, UnknownKeys unknownKeys)
        : m_builder(record, unknownKeys), m_text(text) {}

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

    bool number_unsigned(uint64_t value) override {
        return std::in_range<int64_t>(value) ? Value(static_cast<int64_t>(value))
                                             : Value(static_cast<double>(value));
    }

    bool parse_error(size_t charactersRead, const std::string& token,
                     const Json::exception& error) override {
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
        if (++m_events % EventsBetweenChecks == 0) {
            Platform::Memory::Check();
        }
        try {
            if (!m_misfit) {
                (m_builder.*event)(std::forward<Arguments>(arguments)...);
            }
        } catch (const Platform::FormatError& error) {
            m_misfit.emplace(error.what(), m_builder.Path());
        }
        return true;
    }

    RecordBuilder m_builder;
    std::string_view m_text;
    uint32_t m_events = 0;
    std::optional<JsonSyntaxError> m_syntaxError;
    std::optional<JsonSchemaError> m_misfit;
};

}  // namespace

void MergeJson(Record& record, std::string_view text, UnknownKeys unknownKeys) {
    Platform::RequireJsonValues(text);
    JsonReader reader(record, text, unknownKeys);
    Json::sax_parse(text, &reader);
    OrderedMaps::FoldDuplicates(record);
    reader.ThrowIfFailed();
}

}  // namespace QELM::Records
