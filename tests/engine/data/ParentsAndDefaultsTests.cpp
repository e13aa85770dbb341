/*
 * Checks the two steps that complete a parsed file: records first take over what their parents
 * have, and then the defaults fill what is still absent. Both steps change the file in place and
 * have to run in that order. Complete runs them together; the tests that look at the state in
 * between, or that listen for missing parents, call the steps themselves. Inheritance works field
 * by field inside nested records, and lists are joined, not replaced.
 */
#include "tests/engine/data/DataTest.h"

#include <fmt/format.h>

namespace QELM::Engine {
namespace {

using Completion = DataTest;

// Defaults must come last. They fill absent fields and clear the parent, so applied first they
// would hide the values a record should inherit and cut its link to them.
Proto::DataFile Complete(std::string_view json) {
    Proto::DataFile file = Tests::ParseDataFile(json);
    DataParentResolver::ResolveDataParenting(file);
    DataDefaults::ApplyDefaults(file);
    return file;
}

TEST_F(Completion, AChildWinsOverItsAncestorsWhichWinOverTheDefaults) {
    const Proto::DataFile file = Complete(R"({"weapons": {
        "a": {"parent": "b", "validators": ["a"], "stats": {"period": 0}},
        "b": {"parent": "c", "validators": ["b"], "stats": {"period": 2, "range": 7}},
        "c": {"parent": "gone", "validators": ["c"], "stats": {"range": 5, "scanRange": 9}},
        "d": {"parent": "b", "targetFilter": {"enemy": "REQUIRED"}}}})");
    const Proto::Weapon& a = Records::At(file.weapons(), "a");
    // Lists are joined from the farthest ancestor down to the record itself.
    EXPECT_THAT(a.validators(), ElementsAre("c", "b", "a"));
    // One value comes from each level: the period 0 is a's own and beats b's 2, because an
    // explicit zero counts as set; the range 7 is b's and beats c's 5; the scan range 9 is c's;
    // 0.5 is the default.
    EXPECT_EQ(std::tuple(a.stats().period(), a.stats().range(), a.stats().scan_range(),
                         a.stats().pre_swing()),
              std::tuple(0, 7, 9, 0.5));
    EXPECT_FALSE(a.has_parent());
    const Proto::Weapon& d = Records::At(file.weapons(), "d");
    EXPECT_THAT(d.validators(), ElementsAre("c", "b"));
    EXPECT_EQ(d.target_filter().enemy(), Proto::SearchFilter::REQUIRED);
    // Setting one flag of a filter does not shut out the defaults for its other flags.
    EXPECT_EQ(d.target_filter().stealth(), Proto::SearchFilter::EXCLUDED);
    EXPECT_THAT(m_log.Lines(), IsEmpty());
}

TEST_F(Completion, EveryKindIsCompleted) {
    const Proto::DataFile file = Complete(R"({
        "units": {"p": {"level": 3}, "c": {"baseUnit": "p"}},
        "abilities": {"p": {"level": 3}, "c": {"parent": "p"}},
        "behaviors": {"p": {"duration": 3}, "c": {"parent": "p"}},
        "effects": {"p": {"damage": {"damageAmount": 3}}, "c": {"parent": "p"}},
        "actors": {"p": {"unitActor": {"modelScale": 3}}, "c": {"parent": "p"}},
        "spawnWaves": {"z": {}, "a": {"callWaveCountdown": 0}}, "cameraSettings": {"focalPointX": 10}})");
    // The factor 1.0 turns the levels into doubles, since a braced list refuses a narrowing
    // conversion from an integer.
    const std::vector<double> inherited = {
        1.0 * Records::At(file.units(), "c").level(),
        1.0 * Records::At(file.abilities(), "c").level(),
        Records::At(file.behaviors(), "c").duration(),
        Records::At(file.effects(), "c").damage().damage_amount(),
        Records::At(file.actors(), "c").unit_actor().model_scale()};
    EXPECT_THAT(inherited, testing::Each(3));
    EXPECT_EQ(Records::At(file.units(), "c").components().turning().turning_speed(), 720);
    EXPECT_EQ(Records::At(file.abilities(), "c").stats().max_charge(), 1);
    EXPECT_EQ(Records::At(file.behaviors(), "c").periodic_effect_count(), -1);
    // Waves keep the order of the text, so index 0 is z, which gets the default 30. The explicit 0
    // of a is not overwritten.
    EXPECT_EQ(file.spawn_waves(0).value().call_wave_countdown(), 30);
    EXPECT_EQ(file.spawn_waves(1).value().call_wave_countdown(), 0);
    EXPECT_EQ(file.camera_settings().focal_point_x(), 10);
    EXPECT_EQ(file.camera_settings().focal_point_y(), 16);
}

// Resolution leaves a parent that names no record where it is. The defaults are merged in as a
// parent would be, and so clear it: nothing after them reads a parent.
TEST_F(Completion, AMissingParentStaysUntilTheDefaultsAreMergedIn) {
    Proto::DataFile file = Tests::ParseDataFile(R"({
        "units": {"r": {"baseUnit": "gone", "level": 2}},
        "weapons": {"r": {"parent": "gone", "stats": {"range": 5}}},
        "behaviors": {"r": {"parent": "gone", "duration": 2}},
        "abilities": {"r": {"parent": "gone", "level": 2}}})");
    const auto parents = [&] {
        return std::vector<std::string>{Records::At(file.units(), "r").base_unit(),
                                        Records::At(file.weapons(), "r").parent(),
                                        Records::At(file.behaviors(), "r").parent(),
                                        Records::At(file.abilities(), "r").parent()};
    };
    DataParentResolver::ResolveDataParenting(file);
    EXPECT_THAT(parents(), testing::Each("gone"));

    DataDefaults::ApplyDefaults(file);
    EXPECT_THAT(parents(), testing::Each(""));
    const Proto::Weapon& weapon = Records::At(file.weapons(), "r");
    // The record's own range survives, and the period it lacks comes from the defaults.
    EXPECT_EQ(std::tuple(weapon.has_parent(), weapon.stats().range(), weapon.stats().period()),
              std::tuple(false, 5, 1));
    EXPECT_EQ(Records::At(file.units(), "r").level(), 2);
    EXPECT_EQ(Records::At(file.units(), "r").components().turning().turning_speed(), 720);
    EXPECT_EQ(Records::At(file.behaviors(), "r").periodic_effect_count(), -1);
    EXPECT_EQ(Records::At(file.abilities(), "r").stats().max_charge(), 1);
}

TEST_F(Completion, AMissingParentIsToldOnceForTheRecordThatNamesItWithTheNearestName) {
    Proto::DataFile file = Tests::ParseDataFile(R"({
        "units": {"Creep": {}, "Fast": {"baseUnit": "Creeep"}, "Faster": {"baseUnit": "Fast"}},
        "weapons": {"Bow": {}, "Long": {"parent": "Bows"}, "Odd": {"parent": "Nothing like it"}},
        "effects": {"e": {"parent": "gone"}}})");
    std::vector<std::string> told;
    // The callback is called for the record that names the missing parent, not for its
    // descendants: Faster builds on Fast, which exists, so only Fast is told. Nearest is empty
    // when no name is close enough, as for "Nothing like it".
    DataParentResolver::ResolveDataParenting(file, [&](const auto& missing) {
        told.push_back(fmt::format("{} {} {} {}", missing.Kind, missing.Record, missing.Parent,
                                   missing.Nearest.value_or("-")));
    });
    EXPECT_THAT(told, ElementsAre("Unit Fast Creeep Creep", "Weapon Long Bows Bow",
                                  "Weapon Odd Nothing like it -", "Effect e gone -"));
    // The child of a record whose parent is missing inherits what that record has.
    EXPECT_FALSE(Records::At(file.units(), "Faster").has_base_unit());
}

TEST_F(Completion, AParentCycleIsLoggedOnceAndCut) {
    const Proto::DataFile file = Complete(R"({"effects": {
        "a": {"parent": "b", "set": {"effectList": ["a"]}}, "b": {"parent": "a", "set": {"effectList": ["b"]}},
        "self": {"parent": "self", "set": {"effectList": ["self"]}}}})");
    // Resolving a goes to b first, whose parent a is still being worked on, so the link from b is
    // cut there. Thus b keeps only its own entry, and a inherits from b as usual.
    EXPECT_THAT(Records::At(file.effects(), "a").set().effect_list(), ElementsAre("b", "a"));
    EXPECT_THAT(Records::At(file.effects(), "b").set().effect_list(), ElementsAre("b"));
    EXPECT_THAT(Records::At(file.effects(), "self").set().effect_list(), ElementsAre("self"));
    // The cycle of a and b gives one message, naming the record where resolving began.
    EXPECT_THAT(TakeErrors(),
                ElementsAre(testing::HasSubstr("Effect a "), testing::HasSubstr("Effect self ")));
}

}  // namespace
}  // namespace QELM::Engine
