#include "schema/records/BinaryForm.h"

#include <fmt/format.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <google/protobuf/wire_format.h>

#include <limits>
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

/// Protobuf's parser says only that it failed. This goes over the same bytes again and throws at
/// the innermost field that is at fault.
class FaultFinder {
public:
    explicit FaultFinder(std::string_view bytes)
        : m_input(DataOf(bytes), static_cast<int>(bytes.size())) {}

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

    void CheckDelimited(const Field* field) {
        const int start = m_input.CurrentPosition();
        int length = 0;
        Require(m_input.ReadVarintSizeAsInt(&length) && IsShort(start),
                "Truncated or malformed length");
        Require(length <= m_input.BytesUntilLimit(), "Length runs past the end of the data");
        const auto outerLimit = m_input.PushLimit(length);
        if (field != nullptr) {
            CheckContent(*field);
        }
        m_input.Skip(m_input.BytesUntilLimit());
        m_input.PopLimit(outerLimit);
    }

    void CheckContent(const Field& field) {
        if (field.message_type() != nullptr) {
            Require(Depth() <= MaxNesting, "Records are nested too deeply");
            CheckRecord(*field.message_type());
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

    void Require(bool sound, const char* reason) const {
        if (!sound) {
            throw BinaryFormatError(
                reason, fmt::format("byte {}{}{}", m_fieldStart, m_path.empty() ? "" : ", in ",
                                    fmt::join(m_path, ".")));
        }
    }

    CodedInputStream m_input;
    std::vector<std::string> m_path;
    int m_fieldStart = 0;
};

bool TryMerge(Record& record, std::string_view bytes) {
    // Protobuf would print its own complaint about bad text to standard error.
    const google::protobuf::LogSilencer silencer;
    CodedInputStream input(DataOf(bytes), static_cast<int>(bytes.size()));
    input.SetRecursionLimit(MaxNesting);
    return record.MergeFromCodedStream(&input) && input.ConsumedEntireMessage();
}

}  // namespace

void MergeBinary(Record& record, std::string_view bytes) {
    if (bytes.size() >= static_cast<size_t>(std::numeric_limits<int>::max())) {
        throw BinaryFormatError("The data is larger than 2 GB", "");
    }
    const bool merged = TryMerge(record, bytes);
    OrderedMaps::FoldDuplicates(record);
    if (!merged) {
        FaultFinder(bytes).CheckRecord(*record.GetDescriptor());
        throw BinaryFormatError("The data does not follow the wire format", "");
    }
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
