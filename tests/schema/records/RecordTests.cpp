/*
 * Checks merging, equality and hashing of whole records. The records are written as JSON and read
 * through File, and merge results are compared by their JSON text.
 */
#include <gtest/gtest.h>
#include <qelm/tarnwick/card.pb.h>

#include "schema/records/BinaryForm.h"
#include "schema/records/JsonForm.h"
#include "tests/schema/records/RecordSamples.h"

namespace QELM::Records {
namespace {

namespace proto = qelm::engine::proto;

proto::DataFile File(std::string_view text) {
    return ParseJson<proto::DataFile>(text);
}

// Unit "a" is replaced whole and loses its level, while cameraSettings is joined field by field:
// focalPointX becomes 0, because a zero that is present counts, and focalPointY stays 5. Lists
// keep duplicates, giving a, a, b.
TEST(Record, MergeOverwritesValuesAppendsListsAndReplacesMapEntries) {
    const auto earlier = File(R"({"units": {"a": {"level": 1}, "b": {}},
        "cameraSettings": {"focalPointX": 5, "focalPointY": 5},
        "musicSettings": {"musicNames": ["a"]}})");
    const auto later = File(R"({"units": {"a": {"cardId": 2}},
        "cameraSettings": {"focalPointX": 0}, "musicSettings": {"musicNames": ["a", "b"]}})");
    const std::string expected = ToJson(File(R"({"units": {"a": {"cardId": 2}, "b": {}},
        "cameraSettings": {"focalPointX": 0, "focalPointY": 5},
        "musicSettings": {"musicNames": ["a", "a", "b"]}})"));

    EXPECT_EQ(ToJson(Merged(earlier, later)), expected);
    // Reading two binary forms joined end to end must equal merging the two records.
    EXPECT_EQ(ToJson(ParseBinary<proto::DataFile>(ToBinary(earlier) + ToBinary(later))), expected);
}

TEST(Record, MergesWithItselfButNotWithAnotherType) {
    auto music = ParseJson<proto::MusicSettings>(R"({"musicNames": ["a"]})");
    // The source is also the target, so the list must grow from one name to two and stop there.
    Merge(music, music);
    EXPECT_EQ(music.music_names_size(), 2);
    EXPECT_THROW(Merge(music, proto::Unit()), Platform::ArgumentError);
}

// A zero that is present differs from an absent value and from -0, while NaN equals NaN. List
// order counts, map order does not, at any depth shown here.
TEST(Record, EqualityCountsPresenceAndBitsButNotMapOrder) {
    const struct {
        const char* left;
        const char* right;
        bool equal;
    } cases[] = {
        {R"({"behaviors": {"a": {"duration": 0}}})", R"({"behaviors": {"a": {}}})", false},
        {R"({"behaviors": {"a": {"duration": 0}}})", R"({"behaviors": {"a": {"duration": -0.0}}})",
         false},
        {R"({"behaviors": {"a": {"duration": "NaN"}}})",
         R"({"behaviors": {"a": {"duration": "NaN"}}})", true},
        {R"({"settings": {"dependencies": ["a", "b"]}})",
         R"({"settings": {"dependencies": ["b", "a"]}})", false},
        {R"({"spawnWaves": {"a": {"deprecated_lanes": {"x": {}, "y": {}}}, "b": {}}})",
         R"({"spawnWaves": {"b": {}, "a": {"deprecated_lanes": {"y": {}, "x": {}}}}})", true},
        {R"({"spawnWaves": {"a": {"totalGold": 1}, "b": {}}})",
         R"({"spawnWaves": {"b": {"totalGold": 1}, "a": {}}})", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Equals(File(c.left), File(c.right)), c.equal) << c.left;
        // Stricter than a hash has to be: unequal records could share one, but these pairs must
        // not.
        EXPECT_EQ(Hash(File(c.left)) == Hash(File(c.right)), c.equal) << c.left;
    }
    EXPECT_FALSE(Equals(proto::DataFile(), ParseBinary<proto::DataFile>(Tests::Bytes({0x38, 5}))));
    // Both are empty and share a short name, but their types differ.
    EXPECT_FALSE(Equals(proto::UnitUpgrade(), qelm::tarnwick::proto::UnitUpgrade()));
}

}  // namespace
}  // namespace QELM::Records
