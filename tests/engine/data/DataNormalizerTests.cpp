/*
 * Checks how a data file is rewritten in place: deprecated fields move to their replacements, and
 * waves, lanes and sub-waves get names made from their positions. A test hands JSON text before
 * and after to the fixture's Expect, which parses both, normalizes the first and compares the
 * result code and the records. Expect clears the log first, so a check of messages has to stand
 * directly after the call it is about. The level decides whether plain deprecated fields and
 * conflicts are rewritten, while tags and wave names change even at NoUpdate.
 */
#include "engine/data/preparation/DataNormalizer.h"
#include "tests/engine/data/DataTest.h"

namespace QELM::Engine {
namespace {

using Level = DataNormalizer::NormalizeLevel;
using Result = DataNormalizer::NormalizeResult;

class Normalizer : public DataTest {
protected:
    // The expected text goes through the same parser and printer as the result, so the two compare
    // as records, whatever the layout typed in a test.
    void Expect(std::string_view before, std::string_view after, Result result,
                Level level = Level::UpdateAndResolveConflict) {
        SCOPED_TRACE(before);
        m_log.Clear();
        Proto::DataFile file = Tests::ParseDataFile(before);
        EXPECT_EQ(DataNormalizer::Normalize(file, level, DataNormalizer::LogLevel::WarningLog,
                                            DataNormalizer::LogLevel::ErrorLog),
                  result);
        EXPECT_EQ(Records::ToJson(file), Records::ToJson(Tests::ParseDataFile(after)));
    }

    /// A file whose map holds the one record "r".
    static std::string File(std::string_view map, std::string_view fields) {
        // To fmt a doubled brace is a literal one, so the map "weapons" with the fields X gives
        // {"weapons": {"r": {X}}}.
        return fmt::format(R"({{"{}": {{"r": {{{}}}}}}})", map, fields);
    }

    static std::string WaveFile(std::string_view waves) {
        return fmt::format(R"({{"spawnWaves": {{{}}}}})", waves);
    }
};

// A row runs three times: Update rewrites it, NoUpdate reports it and leaves it alone, and the
// rewritten form counts as having nothing deprecated, so a second normalizing finds no more work.
TEST_F(Normalizer, DeprecatedFieldsMoveOnlyWhenAskedTo) {
    const struct {
        const char* Map;
        const char* Before;
        const char* After;
        // Counts deprecated fields, not records. The validators row has five flags in one old
        // filter and warns once, while the abilities row with three old fields warns three times.
        size_t Warnings;
    } cases[] = {
        {"units", R"("references": {"passiveList": ["p"]})", R"("references": {})", 1},
        {"weapons", R"("stats": {"damagePoint": 0})", R"("stats": {"preSwing": 0})", 1},
        {"behaviors", R"("alignment": "MIXED")", R"("alignment": "NEGATIVE")", 1},
        {"effects",
         R"("launchMissile": {"launchLocationOffset": {"up": 1}, "impactLocationOffset": {"right": 2}})",
         R"("launchMissile": {"launchOffset": {"forward": 0, "right": 0, "up": 1},
                              "impactOffset": {"forward": 0, "right": 2, "up": 0}})",
         2},
        {"effects", R"("areaSearch": {"range": 3, "searchFilter": {"enemy": true}})",
         R"("areaSearch": {"areaSearchType": {"circle": {"radius": 3}}, "filter": {"ally": 2, "player": 2,
                           "neutral": 2, "invulerable": 2, "unit": 1, "alive": 1}})",
         2},
        {"effects",
         R"("persistent": {"periodicInterval": 2, "periodicEffect": "e", "duration": 9})",
         R"("persistent": {"periodicDurations": [2], "periodicEffects": ["e"]})", 3},
        {"validators",
         R"("nearbyUnitHealth": {"filter": {"ally": true, "neutral": true, "structure": true,
                                                          "air": true, "invulerable": true}})",
         R"("nearbyUnitHealth": {"searchFilter": {"enemy": 2, "unit": 2, "missile": 2, "ground": 2, "alive": 1}})",
         1},
        {"abilities", R"("show": true, "uiButtonPosition": "DOWN", "uiButtonImage": "CANNON_V2")",
         R"("commandCardIndex": 4, "commandCardIcon": "CannonV2")", 3},
        {"abilities", R"("uiButtonImage": 40)", R"("commandCardIcon": "40")", 1},
        {"actors",
         R"("unitActor": {"unit": "u", "hostSites": {"s": {"offset": {"x": 1, "y": 2, "z": 3}}, "t": {}}})",
         R"("unitActor": {"hostSites": {"s": {"offset": {"right": 1, "up": 2, "forward": 3}}, "t": {}}})",
         4},
        {"actors", R"("modelActor": {"hostSiteOperation": "b", "hostSiteOperations": ["a"],
                                     "events": [{"actions": [{"sendCustomEvent": {"eventId": 5}}]}]})",
         R"("modelActor": {"hostSiteOperations": ["a", "b"],
                           "events": [{"actions": [{"sendCustomEvent": {"identifier": "5"}}]}]})",
         2},
        {"actors",
         R"("actionActor": {"hostSiteOperation": "h", "launchSiteOperation": "l", "targetSiteOperation": "t"})",
         R"("actionActor": {"hostSiteOperations": ["h"], "launchSiteOperations": ["l"], "targetSiteOperations": ["t"]})",
         3},
        {"actorEventMacros", R"("events": [{"actorTerm": {"onCustomEvent": {"eventId": 6}}}])",
         R"("events": [{"actorTerm": {"onCustomEvent": {"identifier": "6"}}}])", 1},
    };
    // Presence matters, not value: a damagePoint of 0 still becomes a preSwing of 0. A single
    // hostSiteOperation b joins the existing list behind a. The passiveList and the duration of 9
    // have no replacement and are dropped.
    for (const auto& c : cases) {
        const std::string before = File(c.Map, c.Before);
        const std::string after = File(c.Map, c.After);
        Expect(before, after, Result::DeprecatedFieldsUpdated, Level::Update);
        EXPECT_EQ(m_log.Warnings().size(), c.Warnings) << before;
        // The result still says updated although the file keeps its old fields: it tells that
        // deprecated fields were found.
        Expect(before, before, Result::DeprecatedFieldsUpdated, Level::NoUpdate);
        EXPECT_EQ(m_log.Warnings().size(), c.Warnings) << before;
        Expect(after, after, Result::NoDeprecatedFields);
    }
}

TEST_F(Normalizer, TagsMoveAtEveryLevel) {
    Expect(File("behaviors",
                R"("behaviorTagList": ["a"], "behaviorTagArray": [{"name": "c", "count": 2}])"),
           File("behaviors",
                R"("behaviorTagArray": [{"name": "c", "count": 2}, {"name": "a", "count": 1}])"),
           Result::DeprecatedFieldsUpdated, Level::NoUpdate);
    EXPECT_THAT(m_log.Lines(), IsEmpty());
    // Numeric tags turn into strings, 1 into "1". The excluded 3 is discarded, not appended,
    // because excludedTagNames already has an entry of its own.
    Expect(
        File(
            "effects",
            R"("areaSearch": {"requiredTags": [1, 2], "excludedTags": [3], "excludedTagNames": ["x"]})"),
        File("effects",
             R"("areaSearch": {"requiredTagNames": ["1", "2"], "excludedTagNames": ["x"]})"),
        Result::DeprecatedFieldsUpdated, Level::NoUpdate);
    // The old number is left as an explicit 0. If tagName is already set, as in the last case, the
    // 7 stays and nothing is reported.
    Expect(File("effects", R"("applyTag": {"tag": 7})"),
           File("effects", R"("applyTag": {"tag": 0, "tagName": "7"})"),
           Result::DeprecatedFieldsUpdated, Level::NoUpdate);
    EXPECT_THAT(
        m_log.Warnings(),
        ElementsAre("[DataIssue] Effect r is using deprecated field tag. It is updated a string."));
    const std::string named = File("effects", R"("applyTag": {"tag": 7, "tagName": "x"})");
    Expect(named, named, Result::NoDeprecatedFields);
}

TEST_F(Normalizer, TheReplacementWinsAConflictAndOnlySomeConflictsCount) {
    const struct {
        const char* Map;
        const char* Before;
        const char* After;
        // The first two rows still end as an ordinary update. The button image against the card
        // icon is the one that ends as a conflict.
        Result Outcome;
        const char* Error;
    } cases[] = {
        {"weapons", R"("stats": {"damagePoint": 1, "preSwing": 0})", R"("stats": {"preSwing": 0})",
         Result::DeprecatedFieldsUpdated,
         "[DataError] Weapon r is using both the deprecated field damage_point and its replacement "
         "field pre_swing."},
        {"effects", R"("persistent": {"periodicEffect": "a", "periodicEffects": ["b"]})",
         R"("persistent": {"periodicEffects": ["b"]})", Result::DeprecatedFieldsUpdated,
         "[DataIssue] Effect r is using both deprecated field periodic_effect and its replacement "
         "periodic_effects."},
        {"abilities", R"("uiButtonImage": "CANNON", "commandCardIcon": "x")",
         R"("commandCardIcon": "x")", Result::DeprecatedFieldsConflict,
         "[DataIssue] Ability r is using deprecated field ui_button_image and its replacement "
         "command_card_icon."},
    };
    for (const auto& c : cases) {
        Expect(File(c.Map, c.Before), File(c.Map, c.After), c.Outcome);
        EXPECT_THAT(m_log.Errors(), ElementsAre(c.Error));
        // Update alone does not settle a conflict: both fields stay, with the same outcome. The
        // errors are read before this call because it clears them.
        Expect(File(c.Map, c.Before), File(c.Map, c.Before), c.Outcome, Level::Update);
    }
}

// Position means order in the text, not sorted order: "last" stands first and becomes Wave01, and
// its lane z becomes L01. Plain sub-wave names are looked up within their lane, so x keeps its
// wait for y, now L01.G01, and loses the one for q, which sits in lane a.
TEST_F(Normalizer, WavesAreNamedByPositionAndLoseWaitsAcrossLanesWithAWarning) {
    Expect(WaveFile(R"(
               "last": {"lanes": {"z": {"spawnGroups": {"y": {}, "x": {"yieldGroup": ["q", "y"]}}},
                                  "a": {"subWaves": [{"name": "q", "yieldGroup": ["x"]}]}}},
               "first": {"spawnLanes": [{"subWaves": [{"name": "z"}]}]})"),
           WaveFile(R"(
               "Wave01": {"spawnLanes": [
                   {"name": "L01", "subWaves": [{"name": "L01.G01"}, {"name": "L01.G02", "yieldGroup": ["L01.G01"]}]},
                   {"name": "L02", "subWaves": [{"name": "L02.G01"}]}]},
               "Wave02": {"spawnLanes": [{"name": "L01", "subWaves": [{"name": "L01.G01"}]}]})"),
           Result::DeprecatedFieldsUpdated, Level::NoUpdate);
    EXPECT_THAT(m_log.Warnings(),
                ElementsAre(testing::EndsWith("> in wave <last>"),
                            testing::HasSubstr("the yieldGroup <q> of sub wave <x> (L01.G02) in "
                                               "wave <last> names no sub-wave"),
                            testing::HasSubstr("the yieldGroup <x> of sub wave <q> (L02.G01) in "
                                               "wave <last> names no sub-wave")));
}

// A name already in positional form is looked up across the whole wave, so this wait on another
// lane survives. The second sub-wave's old name is the first one's new name, so waits must be
// translated from the old names: L05.G09 becomes L01.G01.
TEST_F(Normalizer, PositionalNamesKeepTheirWaitsWhenRenumbered) {
    Expect(WaveFile(R"("w": {"spawnLanes": [{"subWaves": [{"name": "L05.G09"}]},
                                            {"subWaves": [{"name": "L01.G01", "yieldGroup": ["L05.G09"]}]}]})"),
           WaveFile(R"("Wave01": {"spawnLanes": [{"name": "L01", "subWaves": [{"name": "L01.G01"}]},
                       {"name": "L02", "subWaves": [{"name": "L02.G01", "yieldGroup": ["L01.G01"]}]}]})"),
           Result::NoDeprecatedFields);
}

// Each of the two characters takes three bytes in UTF-8, and 3 + 1 + 3 is the length of L01.G01.
// As plain names they need to differ only within a lane, so both lanes may use the same one.
TEST_F(Normalizer, APositionalNameIsToldByItsCharactersNotItsBytes) {
    // Seven bytes with a dot in the middle. Taken as positional, the two would be duplicates.
    Expect(WaveFile(R"("w": {"spawnLanes": [{"subWaves": [{"name": "\u5175.\u4e00"}]},
                                            {"subWaves": [{"name": "\u5175.\u4e00"}]}]})"),
           WaveFile(R"("Wave01": {"spawnLanes": [{"name": "L01", "subWaves": [{"name": "L01.G01"}]},
                       {"name": "L02", "subWaves": [{"name": "L02.G01"}]}]})"),
           Result::NoDeprecatedFields);
}

TEST_F(Normalizer, ADuplicateSubWaveEndsTheRenaming) {
    const std::string broken =
        R"("b": {"spawnLanes": [{"subWaves": [{"name": "x"}, {"name": "x"}]}]})";
    // Waves are worked through in order, so the lane of "a" already has its name when "b" fails.
    // The wave keys stay "a" and "b", and "b" is left as it was, without even a lane name.
    Expect(WaveFile(R"("a": {"spawnLanes": [{}]},)" + broken),
           WaveFile(R"("a": {"spawnLanes": [{"name": "L01"}]},)" + broken),
           Result::NoDeprecatedFields);
    EXPECT_THAT(m_log.Errors(), ElementsAre("Error on normalizing data. SpawnWave has duplicate or "
                                            "invalid ID <L01x> in Wave <b>."));
}

}  // namespace
}  // namespace QELM::Engine
