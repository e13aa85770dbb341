/*
 * Checks how behaviour records resolve the names they use and which effects may follow a unit's
 * death. The death response tests share CheckDeathResponse, which loads a graph of effects
 * starting at "root", validates it and returns the errors. The check follows that graph and
 * carries a flag for whether the effect is delayed, since a delayed effect must not rely on the
 * caster. Its message is a trail of the effects walked, written as name and place.
 */
#include "tests/engine/data/DataTest.h"

namespace QELM::Engine {
namespace {

class Behaviors : public DataTest {
protected:
    /// What is logged about a behaviour that answers death with the effect "root".
    std::vector<std::string> CheckDeathResponse(std::string_view effects) {
        SharedData& data = Load(fmt::format(
            R"({{"behaviors": {{"b": {{"deathResponse": {{"effect": "root"}}}}}}, "effects": {{{}}}}})",
            effects));
        // Drops what loading logged, so the result holds only messages from Validate.
        m_log.Clear();
        // A bad death response is reported but does not make validation fail.
        EXPECT_TRUE(data.BehaviorData.Validate(data));
        return TakeErrors();
    }
};

TEST_F(Behaviors, UnknownNamesAreReportedAndLeftOut) {
    SharedData& data = Load(R"({"effects": {"e": {"kill": {}}}, "weapons": {"w": {}},
        "abilities": {"a1": {}, "a2": {}}, "validators": {"v": {"waveStarted": {}}},
        "behaviors": {"b": {"periodicEffect": "x", "finalEffect": "e", "damageResponse": {"effect": "y"},
            "behaviorValidatorsRemove": ["u"], "behaviorValidatorsDisable": ["v"],
            "modifiers": {"enabledWeapons": ["z", "w"], "showAbilities": ["a1"], "hideAbilities": ["a2", "a3"]}}}})");
    // Unlike a bad death response, an unknown name makes validation fail. The names that do
    // resolve are kept, so "z" is left out and "w" stays in the same list.
    EXPECT_FALSE(data.BehaviorData.Validate(data));
    EXPECT_THAT(TakeErrors(), ElementsAre("Invalid periodicEffect effect x on behavior b",
                                          "Invalid damage response effect effect y on behavior b",
                                          "Invalid validator name u used in behavior b",
                                          "Invalid weapon name z used in behavior b",
                                          "Invalid ability name a3 used in behavior b"));
    const BehaviorInfo& behavior = data.BehaviorData.GetBehavior("b");
    EXPECT_EQ(behavior.PeriodicEffect, DataReference());
    EXPECT_EQ(behavior.FinalEffect, DataReference("e", 1));
    EXPECT_THAT(behavior.BehaviorValidatorsDisable(), ElementsAre(DataReference("v", 1)));
    EXPECT_THAT(behavior.EnabledWeapons(), ElementsAre(DataReference("w", 1)));
    EXPECT_THAT(behavior.ShowAbilities(), ElementsAre(DataReference("a1", 1)));
    EXPECT_THAT(behavior.HideAbilities(), ElementsAre(DataReference("a2", 2)));
}

TEST_F(Behaviors, OneThatSurvivesAMorphMayHaveNoEffectsOfItsOwn) {
    SharedData& data = Load(R"({"effects": {"e": {"kill": {}}}, "behaviors": {"b": {
        "persistThroughMorph": true, "refreshEffect": "e", "startEffect": "e",
        "deathResponse": {"effect": "e"}}}})");
    EXPECT_FALSE(data.BehaviorData.Validate(data));
    const std::string failed =
        R"(Behavior Data Validation Failed: Behavior with "Persist Through Morph" cannot have )";
    // The start effect is reported first although the record gives the refresh effect first. The
    // death response is allowed, so it adds no error.
    EXPECT_THAT(TakeErrors(), ElementsAre(failed + "start effect", failed + "refresh effect"));
}

TEST_F(Behaviors, ADelayedPartOfADeathResponseMustLeaveTheCasterAlone) {
    // Label is the place the message must name, or null where the effect is allowed after a delay.
    // Several records leave their fields empty, so they also check that the default target is
    // taken into account.
    const struct {
        const char* Effect;
        const char* Label;
    } cases[] = {
        {R"({"damage": {}})", "Damage caster"},
        {R"({"applyTag": {}})", "Caster"},
        {R"({"addGold": {"target": "CASTER_UNIT"}})", "Target"},
        {R"({"addGold": {"target": "TARGET_UNIT"}})", nullptr},
        {R"({"setBounty": {"whichUnit": "CASTER_UNIT"}})", "Which Unit"},
        {R"({"stop": {}})", "Which Unit"},
        {R"({"setWaypoints": {"waypoints": {"fromUnit": "CASTER_UNIT"}}})", "From Unit"},
        {R"({"teleport": {"offsetStart": "CASTER_UNIT", "offsetEnd": "CASTER_UNIT"}})",
         "Offset End"},
        {R"({"setRallyPoint": {"location": "CASTER_UNIT"}})", "Location"},
        {R"({"spawn": {"owner": "CASTER_UNIT"}})", "Owner"},
        {R"({"spawn": {"location": "CASTER_LOCATION"}})", nullptr},
        {R"({"launchMissile": {"offsetStart": "CASTER_UNIT"}})", "Offset Start"},
        {R"({"kill": {}})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Effect);
        // As the root itself the effect runs without delay, and none of these cases is reported.
        EXPECT_THAT(CheckDeathResponse(fmt::format(R"("root": {})", c.Effect)), IsEmpty());

        std::vector<std::string> expected;
        if (c.Label != nullptr) {
            expected.push_back(fmt::format(
                "Death response has invalid data:  \n >> root : Periodic Effect \n >> late : {}",
                c.Label));
        }
        EXPECT_EQ(
            CheckDeathResponse(fmt::format(
                R"("root": {{"persistent": {{"periodicDurations": [0, 0.5], "periodicEffects": ["late"]}}}}, "late": {})",
                c.Effect)),
            expected);
    }
}

TEST_F(Behaviors, WhatCountsAsADelayInADeathResponse) {
    // A persistent effect placed on the target unit may deal damage later without a report.
    EXPECT_THAT(CheckDeathResponse(R"("hit": {"damage": {}}, "root": {"persistent": {
        "location": "TARGET_UNIT", "periodicDurations": [1], "periodicEffects": ["hit"]}})"),
                IsEmpty());
    // The start effect is not treated as delayed, even when the persistent effect has a period.
    EXPECT_THAT(CheckDeathResponse(R"("hit": {"damage": {}}, "root": {"persistent": {
        "periodicDurations": [1], "startEffect": "hit"}})"),
                IsEmpty());
    EXPECT_THAT(CheckDeathResponse(
                    R"("root": {"set": {"effectList": ["fine", "shot"]}}, "fine": {"kill": {}},
        "shot": {"launchMissile": {"impactLocation": "CASTER_UNIT", "effect": "hit"}}, "hit": {"damage": {}})"),
                ElementsAre("Death response has invalid data:  \n >> root : shot \n >> shot : "
                            "Impact Location & Effect"
                            " \n >> hit : Damage caster \n >> fine : Caster"));
}

TEST_F(Behaviors, ADeathResponseCycleIsWalkedOnceForEachDelayFlag) {
    EXPECT_THAT(CheckDeathResponse(R"("root": {"set": {"effectList": ["root", "root"]}})"),
                IsEmpty());
    // The root is first walked without delay, then again with delay when "again" leads back to it.
    // Remembering effects by name alone would skip that second walk, and remembering nothing would
    // never end.
    EXPECT_THAT(CheckDeathResponse(
                    R"("root": {"set": {"effectList": ["again", "hit"]}}, "hit": {"damage": {}},
        "again": {"persistent": {"periodicDurations": [1], "periodicEffects": ["root"]}})"),
                ElementsAre(testing::HasSubstr(">> again : Periodic Effect \n >> root : hit")));
}

TEST_F(Behaviors, ASharedEffectIsTracedAtEachUseButCannotStallTheCheck) {
    // Each rung is a set that names the next rung twice, so the number of paths doubles with every
    // step, down to a harmless "sell". "bad" is listed last in the root so that it is walked first
    // and its fault opens the message.
    const auto checkLadder = [&](int rungs) {
        std::string effects = R"("root": {"set": {"effectList": ["e0", "bad"]}},
            "bad": {"stop": {"whichUnit": "CASTER_UNIT"}}, )";
        for (int i = 0; i < rungs; ++i) {
            effects +=
                fmt::format(R"("e{0}": {{"set": {{"effectList": ["e{1}", "e{1}"]}}}}, )", i, i + 1);
        }
        return CheckDeathResponse(effects + fmt::format(R"("e{}": {{"sell": {{}}}})", rungs));
    };
    const std::string fault =
        "Death response has invalid data:  \n >> root : bad \n >> bad : Which Unit";
    // With one rung, e0 names e1 twice, and both uses appear in the trail.
    EXPECT_THAT(checkLadder(1), ElementsAre(fault + " \n >> e0 \n >> e1 \n >> e1"));
    // There are 2^60 ways down this one.
    EXPECT_THAT(checkLadder(60), ElementsAre(testing::StartsWith(fault)));
}

TEST_F(Behaviors, AnUnknownEffectEndsTheDeathResponseCheck) {
    // The failed lookup throws, and the exception is caught and logged. Validate still returns
    // true, as CheckDeathResponse expects.
    EXPECT_THAT(CheckDeathResponse(R"("root": {"spawn": {"effect": "gone"}})"),
                ElementsAre("Effect Data Error: Invalid name <gone> to get Effect.",
                            testing::StartsWith("Behavior Data Validation Exception: ")));
}

}  // namespace
}  // namespace QELM::Engine
