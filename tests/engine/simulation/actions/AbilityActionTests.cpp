/*
 * Checks what becomes of ability orders that pass through the action queue: what the player is
 * shown, what a cast costs and does, and when it is cancelled. Actions are queued, then worked off
 * by `Drain` or by whole frames, and the results are read from the HUD recorder, the UI state and
 * the components. The abilities derive from "zap", so they share its range of 5, its mana cost of
 * 10 and its demand for an enemy unless they override them.
 */
#include "tests/engine/simulation/actions/ActionScenario.h"

namespace QELM::Engine {
namespace {

class AbilityOrders : public ActionScenario {
protected:
    void SetUp() override {
        Load(R"({
            "effects": {"rally": {"setRallyPoint": {"whichUnit": "CASTER_UNIT", "location": "TARGET_LOCATION"}}},
            "abilities": {
                "zap": {"abilityType": "TARGET", "castType": "MANUAL", "effect": "hit", "stats": {"range": 5},
                        "cost": {"mana": 10}, "targetFilter": {"enemy": "REQUIRED"}},
                "costly": {"parent": "zap", "cost": {"gold": 1}},
                "picky": {"parent": "zap", "Validators": ["hurt"]},
                "rally": {"parent": "zap", "effect": "rally"}},
            "upgrades": {"a": {"ability": {"name": "zap", "damageModifier": {"scaled": 5}}},
                         "b": {"ability": {"name": "zap", "damageModifier": {"additiveFactor": 1}}}},
            "units": {"mage": {"references": {"abilityList": ["zap", "costly", "picky", "rally"]}}}})");
    }

    int AbilityId(std::string_view name) { return Data().AbilityData.GetAbilityId(name); }

    /// The notifications, and the markers with their x.
    std::vector<std::string> TakeShown() {
        // Empties both recorders while reading them, so a call returns only what was shown since
        // the last one. A marker at x = 9 reads "Fail 9".
        auto shown = std::exchange(Hud().Notifications, {});
        for (const auto& [kind, position] : std::exchange(Hud().Markers, {})) {
            shown.push_back(fmt::format("{} {}", kind, position.x));
        }
        return shown;
    }
};

TEST_F(AbilityOrders, OnlyThePlayerIsShownHowAnOrderWent) {
    const Entity near = Spawn("dummy", 3, 0, Enemy);
    const Entity far = Spawn("dummy", 9, 0, Enemy);
    const Entity own = Spawn("dummy", 2, 0);
    // With a range of 5, the unit at 3 is within reach and the one at 9 is not. The player's own
    // unit at 2 is near enough but fails the enemy filter.
    const struct {
        const char* Ability;
        Entity Target;
        std::vector<std::string> Shown;
    } cases[] = {
        {"zap", near, {}},
        {"costly", near, {"No Enough Cost"}},
        {"zap", far, {"Ability Out Of Range"}},
        {"rally", far, {"Fail 9"}},
        {"rally", near, {"Rally 3"}},
        {"zap", own, {"Fail 2"}},
        {"picky", near, {"Fail 3"}},
    };
    for (const auto& c : cases) {
        for (const int player : {0, 1}) {
            // A new mage for each order, so that mana spent by an earlier cast cannot spoil a
            // later case. Player 0 gets the same orders and must be shown nothing.
            Actions().EnqueueStartAbility(AbilityId(c.Ability), Spawn("mage"), c.Target, player);
            Drain();
            EXPECT_EQ(TakeShown(), player != 0 ? c.Shown : std::vector<std::string>()) << c.Ability;
        }
    }
    // Still the message of the case before last: the failed validator of "picky" does not replace
    // it.
    EXPECT_EQ(Ui().UserFeedbackMessage(),
              "Ability <zap> cannot be cast on this target. Filter failed.");
}

TEST_F(AbilityOrders, ACastPaysAndHitsWithItsUpgrades) {
    const Entity mage = Spawn("mage");
    const Entity enemy = Spawn("dummy", 3, 0, Enemy);
    Actions().EnqueueStartAbility(AbilityId("zap"), mage, enemy, 0);
    // Within these frames the cast spends all 10 mana and takes 30 of the enemy's 100 health.
    Step(3);
    EXPECT_EQ(Health(enemy), 70);
    EXPECT_EQ(Get<UnitManaComponent>(mage).CurMana, 0);
    EXPECT_EQ(Script.Calls.back(), "use zap");
}

TEST_F(AbilityOrders, ACasterThatHasDiedOrLostItsManaCancels) {
    const Entity enemy = Spawn("dummy", 3, 0, Enemy);
    const Entity dead = Spawn("mage");
    const Entity drained = Spawn("mage");
    Actions().EnqueueKillAction(dead, dead);
    // One short of zap's cost of 10.
    Actions().EnqueueSetMana(drained, 9);
    for (const Entity mage : {dead, drained}) {
        // Asks for the execution directly, without a start order before it, so the refusal has to
        // come from the checks made at execution.
        Actions().EnqueueExecuteAbility(AbilityId("zap"), mage, EntityTarget(enemy));
        Drain();
        EXPECT_EQ(Get<Buffer<AbilityBufferElement>>(mage)[0].Stage, AbilityStage::OnCanceled);
        // At least 9 covers both casters: the drained one keeps its 9, and the dead one has not
        // paid either.
        EXPECT_GE(Get<UnitManaComponent>(mage).CurMana, 9);
    }
    EXPECT_EQ(Health(enemy), 100);
    EXPECT_EQ(Ui().UserFeedbackMessage(), "No Enough Cost");
}

}  // namespace
}  // namespace QELM::Engine
