/*
 * Pins down the binary form of records byte by byte: what is written and in which order, what
 * survives reading and writing again, and how faults are reported. Most tests make a record from
 * JSON or raw bytes, pass it through `ToBinary`, `ParseBinary` or `MergeBinary`, and compare bytes
 * or JSON. A tag is the field number times 8 plus the wire type, so 40 is field 5 holding a
 * varint.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <qelm/server/rpc.pb.h>
#include <qelm/tarnwick/campaign.pb.h>
#include <qelm/tarnwick/save.pb.h>

#include "schema/records/BinaryForm.h"
#include "schema/records/JsonForm.h"
#include "schema/records/Maps.h"
#include "tests/schema/records/RecordSamples.h"

namespace QELM::Records {
namespace {

namespace proto = qelm::engine::proto;
namespace meta = qelm::tarnwick::proto;
using Tests::Bytes;

// Only `BinaryFormatError` is turned into text; another exception fails the test. The sentence for
// a successful read matches none of the expected messages.
template <typename T>
std::string FailureOf(std::string_view bytes) {
    try {
        ParseBinary<T>(bytes);
    } catch (const BinaryFormatError& error) {
        return error.what();
    }
    return "read without an error";
}

TEST(BinaryForm, WritesPresentZerosInNumberOrder) {
    EXPECT_EQ(ToBinary(ParseJson<meta::PlayerLoadout>(R"({"herosLimit": 0})")), Bytes({40, 0}));
    // The JSON names "hide" first, yet field 12 (98 = 12 * 8 + 2) comes before field 99 (152, 6 is
    // 24 + 6 * 128 = 792 = 99 * 8).
    EXPECT_EQ(ToBinary(ParseJson<meta::CardDefinition>(R"({"hide": false, "tower": {}})")),
              Bytes({98, 0, 152, 6, 0}));
    EXPECT_EQ(ToBinary(ParseJson<meta::SaveFile>(R"({"genericDataProgress": {}})")),
              Bytes({170, 1, 0}));
    EXPECT_EQ(ToBinary(ParseJson<meta::CampaignData::Level>(R"({"affinity": ["FIRE", "DARK"]})")),
              Bytes({42, 2, 1, 5}));
    EXPECT_EQ(ToBinary(ParseJson<qelm::server::proto::RpcRequest>(
                  R"({"version": "", "sessionKeyEncrypted": {"path": "/w=="}})")),
              Bytes({0x12, 3, 0x52, 1, 0xFF, 0x5A, 0}));
}

TEST(BinaryForm, UnknownFieldsFollowTheKnownOnes) {
    // Fields 7 and 2 are unknown here and keep their order of arrival, behind field 1.
    const auto operation = ParseBinary<proto::SiteOperation>(Bytes({0x38, 5, 0x10, 1, 0x0A, 0}));
    EXPECT_EQ(ToBinary(operation), Bytes({0x0A, 0, 0x38, 5, 0x10, 1}));
    EXPECT_EQ(ToJson(operation), R"({ "identity": { } })");
}

TEST(BinaryForm, TheBytesDependOnContentAndMapOrderAlone) {
    proto::DataFile forwards;
    proto::DataFile backwards;
    for (int i = 0; i < 50; ++i) {
        FindOrAdd(*forwards.mutable_units(), std::to_string(i)).set_level(i);
        FindOrAdd(*backwards.mutable_units(), std::to_string(49 - i)).set_level(49 - i);
    }
    EXPECT_EQ(ToBinary(forwards), ToBinary(proto::DataFile(forwards)));
    EXPECT_EQ(ToBinary(ParseBinary<proto::DataFile>(ToBinary(backwards))), ToBinary(backwards));
    // The maps hold the same entries in opposite order: the bytes show that order, while `Equals`
    // ignores it.
    EXPECT_NE(ToBinary(forwards), ToBinary(backwards));
    EXPECT_TRUE(Equals(forwards, backwards));
}

// The position counts from the start of the whole data and is that of the faulty field's tag. In
// the third case the bad byte is number 5, but the fault is placed at 4, where the tag of `level`
// stands.
TEST(BinaryForm, FaultsSayWhatAndWhere) {
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {Bytes({0x0A, 5, 0x0A}), "Length runs past the end of the data (at byte 0, in units)"},
        {Bytes({0x0A, 0x80}), "Truncated or malformed length (at byte 0, in units)"},
        {Bytes({0x0A, 4, 0x12, 2, 0x20, 0x80}),
         "Truncated or malformed value (at byte 4, in units.value.level)"},
        {Bytes({0x0A, 3, 0x0A, 1, 0xFF}), "Text is not UTF-8 (at byte 2, in units.key)"},
        {Bytes({0x0A, 0, 0, 0}), "Invalid field tag (at byte 2)"},
        {Bytes({0x9A, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0}), "Invalid field tag (at byte 0)"},
        {Bytes({0x0A, 0x80, 0x80, 0x80, 0x80, 0x80, 0}),
         "Truncated or malformed length (at byte 0, in units)"},
        {Bytes({0x3C}), "Truncated or malformed value (at byte 0, in #7)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailureOf<proto::DataFile>(c.bytes), c.message);
    }
}

TEST(BinaryForm, AFailedReadKeepsWhatCameBefore) {
    meta::PlayerLoadout loadout;
    // 40, 3 is a whole field; 48 is the tag of field 6 with no value after it.
    EXPECT_THROW(MergeBinary(loadout, Bytes({40, 3, 48})), BinaryFormatError);
    EXPECT_EQ(loadout.heros_limit(), 3);
}

TEST(BinaryForm, AFailedReadKeepsNoFieldHalfRead) {
    proto::Ability ability;
    ability.set_priority(1);
    // The text claims 5 bytes and has one, so its field stays absent, while the level read before
    // it and the priority set beforehand remain.
    EXPECT_THROW(MergeBinary(ability, Bytes({0x68, 3, 0x2A, 5, 'A'})), BinaryFormatError);
    EXPECT_EQ(ToJson(ability), R"({ "priority": 1, "level": 3 })");

    const struct {
        std::string bytes;
        const char* kept;
    } cases[] = {
        // A sub-record cut short keeps the fields before the fault.
        {Bytes({0xAA, 6, 5, 0x08, 1, 0x12, 5, 'a'}),
         R"({ "units": { "z": { } }, "settings": { "type": "DATA_MODULE" } })"},
        {Bytes({0xCA, 12, 3, 0x0A, 1, 0xFF}),
         R"({ "units": { "z": { } }, "ingameSettings": { } })"},
        // A map entry cut short is left out whole.
        {Bytes({0x0A, 5, 0x0A, 1, 'a', 0x12, 0, 0x0A, 6, 0x0A, 1, 'b', 0x12, 1, 0x20}),
         R"({ "units": { "z": { }, "a": { } } })"},
        {Bytes({0x0A, 3, 0x0A, 1, 0xFF}), R"({ "units": { "z": { } } })"},
    };
    for (const auto& c : cases) {
        // The file starts with a unit of its own, which must outlive each failed merge.
        auto file = ParseJson<proto::DataFile>(R"({"units": {"z": {}}})");
        EXPECT_THROW(MergeBinary(file, c.bytes), BinaryFormatError);
        EXPECT_EQ(ToJson(file), c.kept);
    }
}

TEST(BinaryForm, NestingIsLimited) {
    using Expression = proto::ActorExpressions::Expression;
    // The limit itself must still be readable, and one level more must fail. `ToBinary` has to
    // write that deeper record too, or there would be nothing to refuse.
    const std::string deepest = ToBinary(Tests::NestedExpression(MaxNesting));
    EXPECT_EQ(ToBinary(ParseBinary<Expression>(deepest)), deepest);
    EXPECT_THAT(FailureOf<Expression>(ToBinary(Tests::NestedExpression(MaxNesting + 1))),
                testing::StartsWith("Records are nested too deeply (at byte "));
}

}  // namespace
}  // namespace QELM::Records
