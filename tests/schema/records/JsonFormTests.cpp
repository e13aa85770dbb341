/*
 * Checks how records are read from JSON and written back. Most tests parse a text with ParseJson
 * or MergeJson and compare what ToJson writes, so the expected values pin the exact output,
 * spacing included. Rewritten does that round trip in one call, and FailureOf turns an expected
 * exception into a value whose reason and place can be compared. Both helpers take the record type
 * as a template argument, which lets one table of cases cover many records.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <qelm/server/rpc.pb.h>
#include <qelm/tarnwick/campaign.pb.h>
#include <qelm/tarnwick/inventory.pb.h>

#include "schema/records/JsonForm.h"
#include "tests/schema/records/RecordSamples.h"

namespace QELM::Records {
namespace {

namespace proto = qelm::engine::proto;
namespace meta = qelm::tarnwick::proto;
using testing::StartsWith;

// The same signature for each T, so that a table can hold instances for different record types as
// plain function pointers.
template <typename T>
std::string Rewritten(std::string_view text) {
    return ToJson(ParseJson<T>(text));
}

// Catches only Error, so an exception of an unrelated type leaves the helper and fails the test by
// itself.
template <typename Error, typename T = proto::DataFile>
Error FailureOf(std::string_view text, UnknownKeys unknownKeys = UnknownKeys::Skip) {
    try {
        ParseJson<T>(text, unknownKeys);
    } catch (const Error& error) {
        return error;
    }
    // Reached when the text was read after all. The made-up reason then shows up in the failed
    // comparison, which needs no separate check for a missing exception.
    return Error("read without an error", "");
}

// Input may use the JSON name or the schema name of a field, numbers in quotes, and enumeration
// values by name or number. Output has one spelling: 5 becomes "DARK", while 7, which has no name
// in its enumeration, stays a number. Keys are case-sensitive, so "items" is skipped beside
// "Items". Base64 is read in the URL alphabet without padding ("_wA") and written in the standard
// one with it ("/wA="). A 64-bit time is written in quotes, which keeps 9007199254740993 exact for
// readers that hold numbers as doubles.
TEST(JsonForm, ReadsEveryAcceptedSpellingAndWritesOne) {
    const struct {
        std::string (*rewrite)(std::string_view);
        const char* text;
        const char* written;
    } cases[] = {
        {Rewritten<proto::SiteOperation>, "\xEF\xBB\xBF{}", "{ }"},
        {Rewritten<proto::SiteOperation>, R"({"orbit": {"speed": "1.5", "radius": 0}})",
         R"({ "rotation": { "radius": 0, "speed": 1.5 } })"},
        {Rewritten<proto::SiteOperation::Offset>,
         R"({"x": "NaN", "y": "-Infinity", "z": -0, "orientation": 7})",
         R"({ "x": "NaN", "y": "-Infinity", "z": -0, "orientation": 7 })"},
        {Rewritten<proto::SiteOperation::Offset>,
         R"({"x": 0.30000000000000004, "y": 18446744073709551615, "orientation": 1})",
         R"({ "x": 0.30000000000000004, "y": 1.8446744073709552e+19, "orientation": "ACTOR_ORIENTATION" })"},
        {Rewritten<proto::TintColor>, R"({"r": 1e2, "g": "-2147483648", "b": "3.0"})",
         R"({ "r": 100, "g": -2147483648, "b": 3 })"},
        {Rewritten<proto::RallyPointComponent>, R"({"deprecatedRange": 1, "range": 2})",
         R"({ "range": 2 })"},
        {Rewritten<proto::RallyPointComponent>, R"({"deprecated_range": 1})", R"({ "range": 1 })"},
        {Rewritten<proto::InGameSettings>,
         R"({"extraHeros": ["a"], "x": [{"defaultHero": 1}, null], "extra_heros": ["\"\n\u00e9"]})",
         R"({ "extraHeros": [ "a", "\"\né" ] })"},
        {Rewritten<meta::CardDefinition>, R"({"hide": false, "tower": {}, "portraitImage": ""})",
         R"({ "portraitImage": "", "tower": { }, "hide": false })"},
        {Rewritten<meta::UnitUpgrade>, R"({"health": 0.1, "damage": 3.4028235e38})",
         R"({ "health": 0.1, "damage": 3.4028235e+38 })"},
        {Rewritten<meta::CampaignData::Level>, R"({"affinity": ["FIRE", 5]})",
         R"({ "affinity": [ "FIRE", "DARK" ] })"},
        {Rewritten<meta::InventoryData>, R"({"items": [{}, {}], "Items": [{}]})",
         R"({ "Items": [ { } ] })"},
        {Rewritten<qelm::server::proto::AccessToken>,
         R"({"sessionKey": "_wA", "expireTime": 9007199254740993})",
         R"({ "sessionKey": "/wA=", "expireTime": "9007199254740993" })"},
        {Rewritten<proto::DataFile>,
         R"({"units": {"b": {"level": 1}, "a": {}, "b": {"cardId": 2}}, "units": {"c": {}}})",
         R"({ "units": { "b": { "cardId": 2 }, "a": { }, "c": { } } })"},
    };
    // Map rows follow the same path: "b", "a", "b" and then a second "units" with "c" come out as
    // b, a, c, with b holding only its later value.
    for (const auto& c : cases) {
        EXPECT_EQ(c.rewrite(c.text), c.written);
        // What was written must read back to the same text, so the output form is stable after one
        // pass.
        EXPECT_EQ(c.rewrite(c.written), c.written);
    }
}

// For a plain value null means present with its zero: the name becomes "", the affinity its zero
// value PHYSICAL, and "hide" appears as false although it was not set before. Lists, sub-records
// and maps have no such zero and disappear from the output.
TEST(JsonForm, NullZeroesValuesAndRemovesTheRest) {
    auto card = ParseJson<meta::CardDefinition>(
        R"({"name": "a", "affinity": "DARK", "unitUpgrades": ["u"], "hero": {}})");
    MergeJson(card, R"({"name": null, "affinity": null, "unitUpgrades": null, "hide": null,
                        "hero": null})");
    EXPECT_EQ(ToJson(card), R"({ "name": "", "affinity": "PHYSICAL", "hide": false })");

    // Here null follows the same key within one object, so it must also clear what that very read
    // has just put in.
    EXPECT_EQ(
        Rewritten<proto::DataFile>(
            R"({"units": {"a": {}}, "units": null, "spawnWaves": {"a": {}}, "spawnWaves": null})"),
        "{ }");
}

// The tower is replaced whole, so buildLimit is gone after the second read. This differs from
// Merge, which joins sub-records field by field. Lists grow instead ("u", then "v"), and the name,
// which the second text leaves out, stays.
TEST(JsonForm, ReadingOverARecordReplacesSubRecordsAndAppendsToLists) {
    auto card = ParseJson<meta::CardDefinition>(
        R"({"name": "a", "unitUpgrades": ["u"], "tower": {"buildLimit": 1}})");
    MergeJson(card, R"({"unitUpgrades": ["v"], "tower": {"towerUnits": ["t"]}})");
    EXPECT_EQ(
        ToJson(card),
        R"({ "name": "a", "unitUpgrades": [ "u", "v" ], "tower": { "towerUnits": [ "t" ] } })");
}

// Each row gives a text, the reason and the path to the misfit. Paths use schema names, list
// positions from 0 and map keys in quotes, whatever spelling the text used, while the range
// messages name the field by its JSON name. A number too large for a double, such as 1e999, is
// reported by line and column instead: column 36 is where its first digit stands. Two spellings of
// one field count as two values of its oneof, even with another key between them.
TEST(JsonForm, MisfitsSayWhatAndWhere) {
    const struct {
        const char* text;
        const char* reason;
        const char* where;
    } cases[] = {
        {"[]", "Expected an object", ""},
        {"null", "Expected an object", ""},
        {R"({"ingameSettings": {"defaultHero": "a", "extraHeros": [], "default_hero": "b"}})",
         "Multiple values specified for oneof dummy_oneof_for_default_hero",
         "ingame_settings.default_hero"},
        {R"({"actors": {"a": {"siteOperation": {"offset": {"x": 1}, "rotate": {}}}}})",
         "Multiple values specified for oneof oneof_site_operation_type",
         R"(actors["a"].site_operation.rotate)"},
        {R"({"weatherSettings": {"time": "night"}})",
         "Invalid enum value: night for enum type: qelm.engine.proto.WeatherSettings.Time",
         "weather_settings.time"},
        {R"({"spawnWaves": {"w": {"spawnLanes": [{}, null]}}})",
         "Repeated field elements cannot be null", R"(spawn_waves["w"].spawn_lanes[1])"},
        {R"({"units": []})", "Expected an object to populate a map", "units"},
        {R"({"spawnWaves": [{"key": "a"}]})", "Expected an object to populate a map",
         "spawn_waves"},
        {R"({"units": 1})", "Expected an object to populate a map", "units"},
        {R"({"units": {"a": null}})", "Map values must not be null", R"(units["a"])"},
        {R"({"units": {"a": 1}})", "Expected an object", R"(units["a"])"},
        {R"({"settings": "x"})", "Expected an object", "settings"},
        {R"({"settings": {"dependencies": "a"}})", "Expected an array", "settings.dependencies"},
        {R"({"settings": {"dependencies": [["a"]]}})", "Expected a string",
         "settings.dependencies[0]"},
        {R"({"weatherSettings": {"hasRain": "true"}})", "Expected true or false",
         "weather_settings.has_rain"},
        {R"({"units": {"a": {"level": {}}}})", "Expected a number", R"(units["a"].level)"},
        {R"({"units": {"a": {"level": 1.5}}})", "Value not an integer: 1.5", R"(units["a"].level)"},
        {R"({"units": {"a": {"level": 2147483648}}})", "Value out of range: 2147483648",
         R"(units["a"].level)"},
        {R"({"units": {"a": {"level": 1e30}}})", "Value out of range: 1e+30",
         R"(units["a"].level)"},
        {R"({"cameraSettings": {"focalPointX": "inf"}})", "Invalid numeric value: inf",
         "camera_settings.focal_point_x"},
        {R"({"cameraSettings": {"focalPointX": 1e999}})", "Value out of range: 1e999",
         "line 1, column 36"},
        // A wave's times and counts past any level's, which would keep its battle from ending.
        {R"({"spawnWaves": {"w": {"spawnLanes": [{"subWaves": [{"initialDelay": 1e308}]}]}}})",
         "Value out of range: 1e+308; initialDelay lies from 0 to 600",
         R"(spawn_waves["w"].spawn_lanes[0].sub_waves[0].initial_delay)"},
        {R"({"spawnWaves": {"w": {"spawnLanes": [{"subWaves": [{"count": 2}, {"count": -1}]}]}}})",
         "Value out of range: -1; count lies from 0 to 10000",
         R"(spawn_waves["w"].spawn_lanes[0].sub_waves[1].count)"},
        {R"({"spawnWaves": {"w": {"spawnLanes": [{"subWaves": [{"count": 1e9}]}]}}})",
         "Value out of range: 1000000000; count lies from 0 to 10000",
         R"(spawn_waves["w"].spawn_lanes[0].sub_waves[0].count)"},
        {R"({"spawnWaves": {"w": {"startDelay": -0.5}}})",
         "Value out of range: -0.5; startDelay lies from 0 to 600",
         R"(spawn_waves["w"].start_delay)"},
        {R"({"spawnWaves": {"w": {"callWaveCountdown": "Infinity"}}})",
         "Value out of range: inf; callWaveCountdown lies from 0 to 600",
         R"(spawn_waves["w"].call_wave_countdown)"},
        {R"({"spawnPatterns": {"p": {"interval": {"min": -1, "max": 1}}}})",
         "Value out of range: -1; min lies from 0 to 600", R"(spawn_patterns["p"].interval.min)"},
        {R"({"spawnPatternGroups": {"g": {"spawnGroupPattern": [{"delay": "NaN"}]}}})",
         "Value out of range: nan; delay lies from 0 to 600",
         R"(spawn_pattern_groups["g"].spawn_group_pattern[0].delay)"},
    };
    // The limits on waves are narrower than the field types: 1e9 fits a 32-bit integer but not a
    // count of at most 10000. NaN and Infinity are refused there too, though other floating-point
    // fields accept them.
    for (const auto& c : cases) {
        const auto error = FailureOf<JsonSchemaError>(c.text);
        EXPECT_EQ(error.Reason(), c.reason) << c.text;
        EXPECT_EQ(error.Where(), c.where) << c.text;
    }
    // 1e39 fits a double but lies past the largest float, about 3.4e38. The extra parentheses keep
    // the macro from splitting its arguments at the comma between the template arguments.
    EXPECT_STREQ((FailureOf<JsonSchemaError, meta::UnitUpgrade>(R"({"health": 1e39})").what()),
                 "Value out of range: 1e+39 (at health)");
    // Only UnknownKeys::Fail makes this an error. The path names the record that holds the key,
    // since the key itself has no field to point to.
    EXPECT_STREQ(FailureOf<JsonSchemaError>(R"({"settings": {"x": 1}})", UnknownKeys::Fail).what(),
                 "Unknown field: x (at settings)");
}

TEST(JsonForm, AKeyWrittenTwiceOrNamingNoFieldIsReadAsBeforeAndNotedWithItsLine) {
    const struct {
        const char* text;
        const char* read;
        std::vector<std::string> notes;
    } cases[] = {
        {"{\"units\": {\"a\": {\"level\": 1}, \"b\": {},\n\"a\": {\"level\": 2}}}",
         R"({ "units": { "a": { "level": 2 }, "b": { } } })",
         {R"(line 2: the key "a" is written twice in units; the last one counts)"}},
        {R"({"settings": {"dependencies": ["a"], "dependencies": ["b"]}})",
         R"({ "settings": { "dependencies": [ "a", "b" ] } })",
         {R"(line 1: the key "dependencies" is written twice in one object (at )"
          R"(settings.dependencies))"}},
        {R"({"units": {"a": {}}, "weapons": {"a": {}}})",
         R"({ "units": { "a": { } }, "weapons": { "a": { } } })",
         {}},
        // A key that names no field is skipped with all that it holds, and the nearest field's
        // name is given where one is close; the same word as a value is no key.
        {"{\"units\": {\"a\": {\"displayName\": \"levle\",\n  \"levle\": 3}},\n"
         "\"unitz\": {\"level\": 1}, \"zzzzqqq\": 1}",
         R"({ "units": { "a": { "displayName": "levle" } } })",
         {R"(line 2: the key "levle" names no field of Unit (in units["a"]), so it is skipped )"
          R"((did you mean "level"?))",
          R"(line 3: the key "unitz" names no field of DataFile, so it is skipped (did you )"
          R"(mean "units"?))",
          R"(line 3: the key "zzzzqqq" names no field of DataFile, so it is skipped)"}},
    };
    for (const auto& c : cases) {
        proto::DataFile file;
        JsonNotes notes;
        MergeJson(file, c.text, UnknownKeys::Skip, &notes);
        EXPECT_EQ(ToJson(file), c.read) << c.text;
        EXPECT_EQ(notes.Lines, c.notes) << c.text;
    }

    // Ten times "a" makes nine repetitions and so nine notes. The closing "b" is there because
    // each "a" leaves a comma behind it, which may not end an object.
    std::string many = R"({"units": {)";
    for (int i = 0; i < 10; ++i) {
        many += R"("a": {}, )";
    }
    JsonNotes notes;
    proto::DataFile file;
    MergeJson(file, many + R"("b": {}}})", UnknownKeys::Skip, &notes);
    // The list stops at MostLines and the remaining notes are only counted, so listed and unlisted
    // together must give nine.
    EXPECT_EQ(notes.Lines.size(), JsonNotes::MostLines);
    EXPECT_EQ(notes.Unlisted, 9 - JsonNotes::MostLines);
}

TEST(JsonForm, MalformedTextIsASyntaxErrorEvenAfterAMisfit) {
    const struct {
        // A std::string and not a pointer, because one row holds a zero byte in the middle, where
        // a C string would end.
        std::string text;
        const char* where;
    } cases[] = {
        {"", "line 1, column 1"},
        {"{\n  \"units\": {", "line 2, column 13"},
        {"{units: {}}", "line 1, column 2"},
        {R"({"units": {},})", "line 1, column 14"},
        {"{} {}", "line 1, column 4"},
        {"{\"units\": 1,\n]", "line 2, column 1"},
        {"{\"\xFF\": 1}", "line 1, column 3"},
        {std::string("{}\0{", 4), "line 1, column 3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailureOf<JsonSyntaxError>(c.text).Where(), c.where) << c.text;
    }
}

// Reading is not undone on failure. The repeated "a" is already folded into one entry with its
// last value, the misfit "b" leaves no entry behind, and "c" after it is not read.
TEST(JsonForm, AFailedReadKeepsWhatCameBefore) {
    proto::DataFile file;
    EXPECT_THROW(
        MergeJson(file, R"({"spawnWaves": {"a": {}, "a": {"totalGold": 1}, "b": 0, "c": {}}})"),
        JsonSchemaError);
    EXPECT_EQ(ToJson(file), R"({ "spawnWaves": { "a": { "totalGold": 1 } } })");
}

// The limit is inclusive: MaxNesting levels below the root are read, one more is refused.
TEST(JsonForm, NestingIsLimitedAlsoUnderUnknownKeys) {
    using Expression = proto::ActorExpressions::Expression;
    const std::string deepest = ToJson(Tests::NestedExpression(MaxNesting));
    EXPECT_EQ(Rewritten<Expression>(deepest), deepest);

    // ToJson has no such limit, which is what lets the test write a text that the reader must
    // refuse.
    const std::string tooDeep = ToJson(Tests::NestedExpression(MaxNesting + 1));
    EXPECT_THAT((FailureOf<JsonSchemaError, Expression>(tooDeep).what()),
                StartsWith("Records are nested too deeply (at add.expressions[0].add"));

    // "x" names no field, so its value would be skipped. Depth has to be counted while skipping
    // too, and these 100000 open brackets get the same error as records do.
    const std::string abyss =
        "{\"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_EQ(FailureOf<JsonSchemaError>(abyss).Reason(), "Records are nested too deeply");
}

// Empty lists and maps appear at each depth, also inside the lane that was read as an empty
// object. Single fields that are not set are still left out.
TEST(JsonForm, WritesEmptyCollectionsOnRequest) {
    EXPECT_EQ(
        ToJson(ParseJson<proto::SpawnWave>(R"({"spawnLanes": [{}]})"), EmptyCollections::Write),
        R"({ "spawnLanes": [ { "subWaves": [ ], "spawnGroups": { } } ], "lanes": { } })");
}

}  // namespace
}  // namespace QELM::Records
