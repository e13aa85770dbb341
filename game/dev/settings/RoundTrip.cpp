/*
 * Checks that a record survives a trip through the Lua scripts: its bytes go out in one global,
 * come back in another, and must match exactly.
 */
#include "game/dev/settings/RoundTrip.h"

#include <fmt/format.h>

#include "schema/records/BinaryForm.h"
#include "schema/records/JsonForm.h"

namespace QELM::TarnWick::Card {
namespace {

// The two holes take the file and the message: "data_pb" and "DataFile" give `require
// "qelm.engine.data_pb"` and `effect_pb.DataFile()`. The local keeps its name whatever the file.
constexpr const char* RoundTripChunk = R"(local effect_pb = require "qelm.engine.{}"
local proto = effect_pb.{}()
proto:ParseFromString(proto_bytes)
result_bytes = proto:SerializeToString())";

/// The same content in our own byte form; none for bytes that are no such record.
std::optional<std::string> Rewritten(const Records::Record& prototype, std::string_view bytes) {
    const std::unique_ptr<Records::Record> record(prototype.New());
    try {
        Records::MergeBinary(*record, bytes);
    } catch (const Records::ReadError&) {
        return std::nullopt;
    }
    return Records::ToBinary(*record);
}

}  // namespace

void CheckRoundTrip(Platform::Lua::State& lua, const Records::Record& proto, std::string_view file,
                    std::string_view message, std::string_view context) {
    const std::string sent = Records::ToBinary(proto);
    lua.Globals().Set("proto_bytes", sent);
    lua.Run(fmt::format(RoundTripChunk, file, message));
    const auto returned = lua.Globals()["result_bytes"].As<std::string>();
    if (returned != sent) {
        // Equal after rewriting means that only the encoding differs, such as the order of fields.
        // That still throws, with a note in the message. Bytes that cannot be read give none,
        // which never equals `sent`.
        const bool sameContent = Rewritten(proto, returned) == sent;
        throw Platform::FormatError(fmt::format(
            "RoundTrip failed{} for {}, {}, {}", sameContent ? " (non-standard encoding)" : "",
            context, proto.GetDescriptor()->name(), Records::ToJson(proto)));
    }
}

}  // namespace QELM::TarnWick::Card
