/*
 * Tests the rules of actors: which events a term lets through, how conditions and expressions are
 * worked out, and what the actions do to the tree of a unit. Small helpers build records as text,
 * and counters in a node's variables or shakes of the camera show how often a rule ran. Much of it
 * is about order: of actions within a rule, of events within a step, and of scopes among each
 * other.
 */
#include "engine/presentation/timers/ActorTimerComponents.h"
#include "tests/engine/presentation/ActorTest.h"

namespace QELM::Engine::Presentation {
namespace {

using Rules = ActorTest;

/// An action that adds 1 to a variable.
std::string CountIn(std::string_view variable) {
    // For "bow" the text sets bow to bow + 1. A variable that is not set counts as 0, so the first
    // run gives 1. Doubled braces are fmt's way to write a single one.
    return fmt::format(R"({{"setVariable": {{"name": "{0}", "valueExpression": {{"add": {{
        "expressions": [{{"variable": {{"name": "{0}"}}}}, {{"constant": {{"value": 1}}}}]}}}}}}}})",
                       variable);
}

std::string On(std::string_view term, std::string_view actions) {
    // The term comes without its outer braces and the actions without their brackets, so several
    // actions can be joined with commas.
    return fmt::format(R"({{"actorTerm": {{{}}}, "actions": [{}]}})", term, actions);
}

std::string DummyWith(const std::vector<std::string>& rules) {
    return fmt::format(R"({{"dummy": {{"unitActor": {{"events": [{}]}}}}}})",
                       fmt::join(rules, ","));
}

TEST_F(Rules, TermsNarrowEventsByWhatTheyName) {
    OpenActors(DummyWith({
        On(R"("unitWeaponStop": {})", CountIn("any weapon")),
        On(R"("unitWeaponStop": {"weapon": "bow"})", CountIn("bow")),
        On(R"("selectionOn": {"selectionType": "PRE_SELECTION"})", CountIn("hover")),
        On(R"("behaviorOn": {"behavior": "slow"})", CountIn("slow")),
        On(R"("unitChildrenSelectionOn": {"unitType": "other"})", CountIn("child")),
        On(R"("unitSpawn": {})", CountIn("spawn")),
        On(R"("unitMorph": {})", CountIn("morph")),
    }));
    const Entity unit = Spawn("dummy");
    Step();
    // The first round fits each term that names something and the second fits none of those, so
    // their rules count 1 while the open weapon rule counts 2.
    for (const bool named : {true, false}) {
        const auto& slowOrHaste = Data->BehaviorData.GetBehavior(named ? "slow" : "haste");
        Actors().EnqueueUnitWeaponStopEvent(unit, WeaponId(named ? "bow" : "sword"), {});
        Actors().EnqueueSelectEvent(unit, {}, static_cast<SelectionType>(named));
        Actors().EnqueuePassiveBehaviorOnEvent(slowOrHaste.Id, unit, {});
        Actors().EnqueueUnitChildrenSelectionOnEvent(
            unit, Actors().GetUnitIdByName(named ? "other" : "shot"));
    }
    Step();
    // "morph" is absent from the map rather than 0, as its rule did not run.
    const ActorNode::ByName<FP> expected{{"any weapon", 2}, {"bow", 1},   {"hover", 1},
                                         {"slow", 1},       {"child", 1}, {"spawn", 1}};
    EXPECT_EQ(Node(unit).Variables, expected);
}

TEST_F(Rules, ExpressionsDrawOnlyWhatTheyEvaluate) {
    // Some of the values: 2.5 + 7 + 0 is 9.5, since names differ by case and "X" is not set. An
    // empty compare finds 0 equal to 0. A range from 7 to 3 gives its minimum without a draw. An
    // if without a condition leaves its values unevaluated, and a condition of -1 counts as true.
    const struct {
        const char* Json;
        FP Value;
        bool Draws = false;
    } cases[] = {
        {"{}", 0},
        {R"({"add": {"expressions": [{"constant": {"value": 2.5}}, {"variable": {"name": "x"}},
                                     {"variable": {"name": "X"}}]}})",
         9.5},
        {R"({"compare": {}})", 1},
        {R"({"compare": {"left": {"variable": {"name": "x"}}, "op": "NOT_EQUAL"}})", 1},
        {R"({"compare": {"op": 5, "right": {"randomInt": {"maxValue": 9}}}})", 0, true},
        {R"({"randomInt": {"minValue": 7, "maxValue": 3}})", 7},
        {R"({"if": {"values": {"expressions": [{"randomInt": {"maxValue": 9}}]}}})", 0},
        {R"({"if": {"condition": {"constant": {"value": -1}},
                    "values": {"expressions": [{"constant": {"value": 3}}]}}})",
         3},
    };
    OpenActors("{}");
    ActorNode& node = Node(Show());
    node.Variables["x"] = 7;
    FRandom& random = Actors().Shared().Random();
    for (const auto& c : cases) {
        // Copied before the evaluation, it gives the same next number as the shared generator
        // unless the expression drew one.
        FRandom untouched = random;
        EXPECT_EQ(node.GetValue(Records::ParseJson<Proto::ActorExpressions::Expression>(c.Json)),
                  c.Value)
            << c.Json;
        EXPECT_EQ(random.Next() != untouched.Next(), c.Draws) << c.Json;
    }
}

TEST_F(Rules, AModelCreatesItselfOnceWhereItsTermAndTheRootsConditionsHold) {
    // No rule of "dummy" mentions "mark". A create without an actor name, in the model's own
    // events, makes the model itself, while the rule that names "blank" does nothing until there
    // is a mark.
    OpenActors(R"({"mark": {"parent": "blank", "modelActor": {"events": [
        {"actorTerm": {"selectionOn": {}}, "conditions": [{"variable": {"name": "wanted"}}],
         "actions": [{"create": {"hostSite": "chest"}}]},
        {"actorTerm": {"persistentEffectOn": {"effect": "hit"}}, "conditions": [{}],
         "actions": [{"create": {}}]},
        {"actorTerm": {"selectionOn": {}}, "actions": [{"create": {"actor": "blank"}}]}],
        "selectable": true}}})");
    const Entity plain = Show();
    const Entity wanted = Show();
    // The condition is read from the unit's root, as the mark does not exist yet.
    Node(wanted).Variables["wanted"] = 1;
    const Entity effect = Entities().CreateEntityWith(PositionComponent());
    const Entity unwatched = Entities().CreateEntityWith(PositionComponent());
    Actors().EnqueueSelectEvent(plain, {}, SelectionType::Selection);
    Actors().EnqueueSelectEvent(wanted, {}, SelectionType::Selection);
    Actors().EnqueuePersistentEffectOnEvent(EffectId("hit"), effect);
    Actors().EnqueuePersistentEffectOnEvent(EffectId("shoot"), unwatched);
    Step();
    EXPECT_EQ(Trees(plain), "dummy");
    // The one selection first makes the mark and then reaches it, so its child is there after the
    // same step.
    EXPECT_EQ(Trees(wanted), "dummy(mark(blank))");
    EXPECT_THAT(PlaceOf(Node(wanted, "blank")), IsAt(0, 1, 0));
    EXPECT_EQ(Entities().GetBuffer<UnitActorBufferElement>(wanted).size(), 2u);
    // The effect has no root whose conditions could fail, so even the empty condition, which is
    // worth 0, does not stop the mark.
    EXPECT_EQ(Trees(effect), "mark");
    EXPECT_EQ(Trees(unwatched), "no scope");
}

TEST_F(Rules, DestructionEndsTheRuleOrphansTheChildrenAndTakesTheFirstOfAName) {
    OpenActors(R"({
      "dummy": {"unitActor": {"events": [
        {"actorTerm": {"actorCreate": {}}, "actions": [
          {"create": {"actor": "arm"}}, {"create": {"actor": "arm"}}, {"create": {"actor": "east"}}]},
        {"actorTerm": {"unitMoveCommandReceived": {}}, "actions": [{"destroy": {"actor": "arm"}}]},
        {"actorTerm": {"unitDeath": {}}, "actions": [{"destroy": {}}, {"shakeCamera": {}}]}]}},
      "arm": {"parent": "blank", "modelActor": {"events": [
        {"actorTerm": {"actorCreate": {}}, "actions": [{"create": {"actor": "hand"}}]},
        {"actorTerm": {"actorOrphan": {}}, "actions": [{"shakeCamera": {}}]}]}},
      "hand": {"parent": "blank"}})");
    const Entity unit = Show();
    EXPECT_THAT(TakeErrors(),
                ElementsAre("dummy: Cannot find actor type east when trying to create it."));
    Actors().EnqueueUnitMoveCommandReceived(unit, {});
    Step();
    // Two arms were made, and the name takes the first. Its hand is not destroyed with it but
    // becomes an orphan.
    EXPECT_EQ(Trees(unit), "dummy(arm(hand)) | hand");

    Actors().EnqueueUnitDeathEvent(unit, {});
    // Queued after the death, this finds no dummy to hear it; otherwise the remaining arm would be
    // destroyed too.
    Actors().EnqueueUnitMoveCommandReceived(unit, {});
    Step();
    EXPECT_EQ(Trees(unit), " | hand | arm(hand)");
    // The shake comes from the arm that lost its parent. The dummy's own shake stands after its
    // destroy and does not run, and the arm destroyed earlier was not orphaned.
    EXPECT_EQ(Camera.Shakes, 1);
    EXPECT_EQ(Count<ActorComponent>(), 3);
    EXPECT_EQ(Models->UnitCount(), 0);
}

TEST_F(Rules, ACustomEventReachesAnEarlierNodeThroughAnAliasInTheSameUpdate) {
    // The alias has to stand before the create, because the bell sends as soon as it is created.
    // Of its four sends only the last counts: the first goes to the bell itself, the second finds
    // no actor, and the third has another identifier.
    OpenActors(R"({
      "dummy": {"unitActor": {"events": [
        {"actorTerm": {"actorCreate": {}}, "actions": [
          {"createAliases": {"actor": "chest", "aliases": ["heart"]}}, {"create": {"actor": "bell"}}]},
        {"actorTerm": {"onCustomEvent": {"identifier": "ring"}}, "actions": [{"shakeCamera": {}}]}]}},
      "bell": {"parent": "blank", "modelActor": {"events": [
        {"actorTerm": {"actorCreate": {}}, "actions": [
          {"sendCustomEvent": {"identifier": "ring"}},
          {"sendCustomEvent": {"actor": "nobody", "identifier": "ring"}},
          {"sendCustomEvent": {"actor": "heart", "identifier": "knock"}},
          {"sendCustomEvent": {"actor": "heart", "identifier": "ring"}}]}]}}})");
    Show();
    EXPECT_EQ(Camera.Shakes, 1);
}

TEST_F(Rules, EndlessRulesAreCutOffAndTheBattleGoesOn) {
    // Each event that is heard sends two more, so their number doubles from 2 to 4 to 8 without an
    // end.
    const std::string echo = R"({"sendCustomEvent": {}}, {"sendCustomEvent": {}})";
    const std::string runaways[] = {
        DummyWith({On(R"("actorCreate": {})", echo), On(R"("onCustomEvent": {})", echo)}),
        DummyWith({On(R"("actorCreate": {})", R"({"create": {"actor": "dummy"}})")}),
    };
    for (const std::string& actors : runaways) {
        OpenActors(actors);
        Show();
        Step();
        // The extra step adds no second error, so the runaway does not start again.
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("around actor dummy raised more than")));
    }
}

TEST_F(Rules, ScopesDrawInTheOrderTheyWereMadeAndOutliveTheirUnits) {
    OpenActors(R"({"dummy": {"unitActor": {"preserveOnUnitRemove": true, "events": [
        {"actorTerm": {"unitMoveCommandReceived": {}}, "actions": [{"setVariable": {"name": "r",
          "valueExpression": {"randomInt": {"minValue": 0, "maxValue": 1000000}}}}]}]}}})");
    const Entity gone = Show();
    Actions().EnqueueRemoveUnitAction(gone, gone);
    Step();
    // The entity is gone, but preserveOnUnitRemove keeps its scope, which can still be found by
    // the old key.
    ASSERT_FALSE(Entities().Exists(gone));

    // The new units take the slot of the removed one, and neither may end up in its scope.
    const std::array units{Show(), Show()};
    // Braced initializers run from left to right, so units[0] was shown first and took the slot.
    // The index is the same, yet the key is another.
    EXPECT_EQ(units[0].Index, gone.Index);
    for (const Entity unit : {gone, units[0], units[1]}) {
        EXPECT_EQ(Trees(unit), "dummy");
    }

    FRandom expected = Actors().Shared().Random();
    std::array<int, 3> draws{};
    for (int& draw : draws) {
        draw = expected.Next(0, 1000000);
    }
    // The events are queued in the reverse order of the scopes' making: if the draws went by
    // events, units[1] would get the first.
    for (const Entity unit : {units[1], units[0], gone}) {
        Actors().EnqueueUnitMoveCommandReceived(unit, {});
    }
    Step();
    EXPECT_EQ(Node(gone).Variables["r"], FP(draws[0]));
    EXPECT_EQ(Node(units[0]).Variables["r"], FP(draws[1]));
    EXPECT_EQ(Node(units[1]).Variables["r"], FP(draws[2]));
}

TEST_F(Rules, AMorphReplacesTheUnitActorOnlyWhenTheNewTypeHasOne) {
    OpenActors(R"({"shot": {"unitActor": {"events": [
        {"actorTerm": {"actorCreate": {}}, "actions": [{"create": {"actor": "blank"}}]}]}}})");
    const Entity unit = Show();
    const auto morph = [&](const char* type) {
        Actors().EnqueueUnitMorphEvent(unit, Identity(type));
        Step();
        return Trees(unit);
    };
    // "other" has no actor record, so the old actor stays.
    EXPECT_EQ(morph("other"), "dummy");
    EXPECT_EQ(morph("shot"), "shot(blank)");
    // The new root replaces the old one, and what the old one had created stays as an orphan.
    EXPECT_EQ(morph("dummy"), "dummy | blank");
    EXPECT_EQ(Models->UnitCount(), 1);

    EXPECT_EQ(Trees(Show("other")), "no scope");
    EXPECT_THAT(Logged.Warnings(), ElementsAre(HasSubstr("doesn't have an actor.")));
}

TEST_F(Rules, AUnitListsEachSelectableActorAsItComesAndTheHitTestDropsTheGone) {
    OpenActors("{}");
    const Entity unit = Show();
    const auto listed = [&] {
        std::vector<Entity> actors;
        for (const auto [actor] : Entities().GetBuffer<UnitActorBufferElement>(unit)) {
            actors.push_back(actor);
        }
        return actors;
    };
    const Entity first = Node(unit).Actor;
    EXPECT_THAT(listed(), ElementsAre(first));
    Actors().EnqueueUnitMorphEvent(unit, Identity("shot"));
    Step();
    const Entity second = Node(unit, "shot").Actor;
    // The old actor is dropped only in the next step, so for one step both are listed.
    EXPECT_THAT(listed(), ElementsAre(first, second));
    Step();
    EXPECT_THAT(listed(), ElementsAre(second));
}

TEST_F(Rules, TimersRepeatShareANameAndGoWithTheirActor) {
    const std::string start =
        R"({"createTimer": {"name": "beat", "duration": 0.25, "repeat": true}})";
    const std::string stop = R"({"removeTimer": {"name": "beat"}})";
    OpenActors(DummyWith({
        On(R"("actorCreate": {})", R"({"createTimer": {"name": "once", "duration": 0.1}})"),
        On(R"("unitMoveCommandReceived": {})", start + "," + start),
        On(R"("unitAttackCommandReceived": {})", stop + "," + start),
        On(R"("onTimer": {"name": "once"})", CountIn("once")),
        On(R"("onTimer": {"name": "beat"})", CountIn("beat")),
    }));
    const Entity unit = Show();
    auto& counts = Node(unit).Variables;
    Actors().EnqueueUnitMoveCommandReceived(unit, {});
    Step(4);
    EXPECT_EQ(counts["beat"], FP(0)) << "A firing is heard a frame later.";
    Step(5);
    // Both timers named "beat" run on their own: each fires in the 4th and 8th step and is heard
    // in the 5th and 9th, which makes 2 * 2.
    EXPECT_EQ(counts["beat"], FP(4));
    EXPECT_EQ(counts["once"], FP(1));

    Actors().EnqueueUnitAttackCommandReceived(unit, {});
    Step();
    // The stop takes both running timers and also the one that the same rule starts right after
    // it; "once" ended when it fired.
    EXPECT_EQ(Count<ActorTimerComponent>(), 0);

    Actors().EnqueueUnitMoveCommandReceived(unit, {});
    // The timers are started and their actor goes in the same step, and none may be left behind.
    Actors().EnqueueUnitRemoveEvent(unit, {});
    Step();
    EXPECT_EQ(Count<ActorTimerComponent>(), 0);
}

}  // namespace
}  // namespace QELM::Engine::Presentation
