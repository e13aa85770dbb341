#include "schema/records/BinaryForm.h"

#include <fmt/format.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <google/protobuf/wire_format.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "schema/records/OrderedMaps.h"

namespace QELM::Records {
namespace {

using google::protobuf::internal::WireFormat;
using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream;

const uint8_t* DataOf(std::string_view bytes) {
    return reinterpret_cast<const uint8_t*>(bytes.empty() ? "" : bytes.data());
}

std::string Varint(size_t value) {
    std::string bytes;
    for (; value >= 0x80; value >>= 7) {
        bytes += static_cast<char>(value | 0x80);
    }
    return bytes + static_cast<char>(value);
}

/// Protobuf's parser says only that it failed, and leaves the field at fault half read. This goes
/// over the same bytes again and throws at the innermost field that is at fault, and until then
/// keeps track of what lies before it.
class FaultFinder {
public:
    explicit FaultFinder(std::string_view bytes)
        : m_bytes(bytes), m_input(DataOf(bytes), static_cast<int>(bytes.size())) {}

    /// After a throw: the wire form of what was read whole before the fault, at every depth. A
    /// sub-record that was cut short keeps its fields before the fault; an element of a list or a
    /// map that was cut short is left out, since its key alone would name a record never read.
    const std::string& ReadWhole() const { return m_readWhole; }

    void CheckRecord(const RecordType& type) {
        while (m_input.BytesUntilLimit() > 0) {
            m_fieldStart = m_input.CurrentPosition();
            const uint32_t tag = m_input.ReadTag();
            const int number = WireFormatLite::GetTagFieldNumber(tag);
            Require(number != 0 && IsShort(m_fieldStart), "Invalid field tag");

            const Field* field = type.FindFieldByNumber(number);
            m_path.push_back(field != nullptr ? field->name() : fmt::format("#{}", number));
            if (WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
                CheckDelimited(field);
            } else {
                m_input.SetRecursionLimit(MaxNesting - Depth() + 1);
                Require(WireFormatLite::SkipField(&m_input, tag), "Truncated or malformed value");
            }
            m_path.pop_back();
        }
    }

private:
    int Depth() const { return static_cast<int>(m_path.size()); }

    /// The parser allows a tag or a length five bytes, where the stream would take ten.
    bool IsShort(int start) const { return m_input.CurrentPosition() - start <= 5; }

    /// A sub-record being checked.
    struct Open {
        int TagStart;
        int LengthStart;
        int ContentStart;
        bool IsElement;
    };

    void CheckDelimited(const Field* field) {
        const int start = m_input.CurrentPosition();
        int length = 0;
        Require(m_input.ReadVarintSizeAsInt(&length) && IsShort(start),
                "Truncated or malformed length");
        Require(length <= m_input.BytesUntilLimit(), "Length runs past the end of the data");
        const auto outerLimit = m_input.PushLimit(length);
        if (field != nullptr) {
            CheckContent(*field, start);
        }
        m_input.Skip(m_input.BytesUntilLimit());
        m_input.PopLimit(outerLimit);
    }

    void CheckContent(const Field& field, int lengthStart) {
        if (field.message_type() != nullptr) {
            Require(Depth() <= MaxNesting, "Records are nested too deeply");
            m_open.push_back({.TagStart = m_fieldStart,
                              .LengthStart = lengthStart,
                              .ContentStart = m_input.CurrentPosition(),
                              .IsElement = field.is_repeated()});
            CheckRecord(*field.message_type());
            m_open.pop_back();
        } else if (field.type() == Field::TYPE_STRING) {
            std::string text;
            m_input.ReadString(&text, m_input.BytesUntilLimit());
            Require(google::protobuf::internal::IsStructurallyValidUTF8(text), "Text is not UTF-8");
        } else if (field.is_packable()) {
            const uint32_t tag = WireFormatLite::MakeTag(
                field.number(), WireFormat::WireTypeForFieldType(field.type()));
            while (m_input.BytesUntilLimit() > 0) {
                Require(WireFormatLite::SkipField(&m_input, tag), "Truncated or malformed value");
            }
        }
    }

    std::string_view Between(int start, int end) const {
        return m_bytes.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    }

    /// Each open sub-record, from the innermost out, shortened to end where the fault lies.
    void KeepWhatCameBefore() {
        const auto element = std::ranges::find_if(m_open, &Open::IsElement);
        const size_t depth = static_cast<size_t>(element - m_open.begin());
        int end = element == m_open.end() ? m_fieldStart : element->TagStart;
        std::string content;
        for (size_t i = depth; i > 0; --i) {
            const Open& open = m_open[i - 1];
            content.insert(0, Between(open.ContentStart, end));
            content.insert(
                0, std::string(Between(open.TagStart, open.LengthStart)) + Varint(content.size()));
            end = open.TagStart;
        }
        m_readWhole = std::string(Between(0, end)) + content;
    }

    void Require(bool sound, const char* reason) {
        if (!sound) {
            KeepWhatCameBefore();
            throw BinaryFormatError(
                reason, fmt::format("byte {}{}{}", m_fieldStart, m_path.empty() ? "" : ", in ",
                                    fmt::join(m_path, ".")));
        }
    }

    std::string_view m_bytes;
    CodedInputStream m_input;
    std::vector<std::string> m_path;
    std::vector<Open> m_open;
    int m_fieldStart = 0;
    std::string m_readWhole;
};

/// Null when the bytes do not follow the wire format.
std::unique_ptr<Record> TryRead(const Record& prototype, std::string_view bytes) {
    // Protobuf would print its own complaint about bad text to standard error.
    const google::protobuf::LogSilencer silencer;
    std::unique_ptr<Record> read(prototype.New());
    CodedInputStream input(DataOf(bytes), static_cast<int>(bytes.size()));
    input.SetRecursionLimit(MaxNesting);
    if (!read->MergeFromCodedStream(&input) || !input.ConsumedEntireMessage()) {
        return nullptr;
    }
    return read;
}

bool IsEmpty(const Record& record) {
    const auto& reflection = *record.GetReflection();
    std::vector<const Field*> present;
    reflection.ListFields(record, &present);
    return present.empty() && reflection.GetUnknownFields(record).empty();
}

/// Reading the bytes on their own and then merging them is the same as reading them on top.
void Take(Record& record, std::unique_ptr<Record> read) {
    OrderedMaps::FoldDuplicates(*read);
    if (IsEmpty(record)) {
        record.GetReflection()->Swap(&record, read.get());
    } else {
        record.MergeFrom(*read);
        OrderedMaps::FoldMergedDuplicates(record, *read);
    }
}

}  // namespace

void MergeBinary(Record& record, std::string_view bytes) {
    if (bytes.size() >= static_cast<size_t>(std::numeric_limits<int>::max())) {
        throw BinaryFormatError("The data is larger than 2 GB", "");
    }
    // Read apart from the record, so that a fault leaves nothing half read in it.
    if (auto read = TryRead(record, bytes)) {
        Take(record, std::move(read));
        return;
    }
    FaultFinder finder(bytes);
    try {
        finder.CheckRecord(*record.GetDescriptor());
    } catch (const BinaryFormatError&) {
        if (auto before = TryRead(record, finder.ReadWhole())) {
            Take(record, std::move(before));
        }
        throw;
    }
    throw BinaryFormatError("The data does not follow the wire format", "");
}

std::string ToBinary(const Record& record) {
    std::string bytes;
    {
        google::protobuf::io::StringOutputStream stream(&bytes);
        google::protobuf::io::CodedOutputStream output(&stream);
        record.SerializeToCodedStream(&output);
    }
    return bytes;
}

}  // namespace QELM::Records
