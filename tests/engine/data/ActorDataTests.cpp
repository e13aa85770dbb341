/*
 * Loads actor records from JSON and checks what they compile to, which errors are logged and
 * whether Validate accepts them. Loading gives ids to usable records and builds their event items,
 * and Validate then reports names that lead nowhere. Most tests load a module, validate it,
 * compare the logged errors in order and then look at the compiled ActorInfo. Ids start at 1, and
 * an id of 0 marks a reference that was not resolved.
 */
#include "engine/components/EnumNames.h"
#include "schema/records/TextNames.h"
#include "tests/engine/data/DataTest.h"

namespace QELM::Engine {
namespace {

class Actors : public DataTest {
protected:
    /// A module whose actor "a" has these events.
    SharedData& LoadEvents(std::string_view events) {
        return Load(fmt::format(
            R"({{"units": {{"a": {{}}}}, "weapons": {{"w": {{}}}}, "abilities": {{"b": {{}}}},
            "actors": {{"a": {{"unitActor": {{"resource": {{"type": "None"}}, "events": [{}]}}}}}}}})",
            events));
    }
};

TEST_F(Actors, RecordsWithoutAKindTakeNoIdAndSettingsGetTheirDefaults) {
    const ActorData& actors = Load(R"({"actors": {"a": {}, "b": {"siteOperation": {}},
        "c": {"unitActor": {}},
        "d": {"modelActor": {"modelScale": 2.5, "resource": {"type": "gpuanimation", "name": "Orc"},
                             "additionalResources": [{"type": "Mesh", "name": "Hat"}],
                             "hostSites": {"Hand": {"offset": {"right": 1, "forward": 2}}}}},
        "e": {"siteOperation": {"orbit": {"radius": 2}}}}})")
                                  .ActorData;
    // Records a and b have no usable kind, so they are skipped and c, d and e get ids 1, 2 and 3.
    // Record c is reported as well but keeps its id, with no resource and a scale of 1.
    EXPECT_THAT(TakeErrors(), ElementsAre("Unknown actor type: None",
                                          testing::HasSubstr("Unhandle SiteOperation type: None"),
                                          "Actor c has invalid resource.",
                                          "Actor Data Error: Unknown resource type <Mesh> in d"));
    const ActorInfo& unit = actors.GetActorInfo(1);
    EXPECT_FALSE(unit.ActorResource.has_value());
    EXPECT_EQ(unit.ModelScale, 1);
    EXPECT_EQ(unit.UnitActorWalkAnimationSpeed, 1);
    const ActorInfo& model = actors.GetActorInfo(2);
    EXPECT_EQ(model.ModelScale, 2.5);
    // The type is matched without regard to case: "gpuanimation" is accepted.
    EXPECT_EQ(model.ActorResource->ResourceType, ActorResourceType::GpuAnimation);
    // The unknown type "Mesh" does not remove the entry, which stays in the list with type None.
    EXPECT_EQ(model.AdditionalResources.at(0).ResourceType, ActorResourceType::None);
    EXPECT_EQ(model.HostSites.at("Hand").Offset, FVector(1, 0, 2));
    EXPECT_EQ(actors.GetActorInfo(3).SiteOperation.OrbitRadius, 2);
}

TEST(HostSite, AnOffsetTurnsWithItsActorAndAnAttachmentPassesThrough) {
    const FQuaternion halfTurn(0, 1, 0, 0);
    HostSite site{.Offset = {1, 0, 2}};
    FVector position;
    FQuaternion rotation;
    site.CalculatePosition({10, 0, 10}, halfTurn, position, rotation);
    // A half turn about y negates x and z, so the offset (1, 0, 2) becomes (-1, 0, -2) and is
    // added to (10, 0, 10).
    EXPECT_EQ(position, FVector(9, 0, 8));
    EXPECT_EQ(rotation, halfTurn);
    site.Type = HostSiteType::Attachment;
    site.CalculatePosition({10, 0, 10}, halfTurn, position, rotation);
    EXPECT_EQ(position, FVector(10, 0, 10));
}

TEST_F(Actors, EveryTermGetsTheEventTypeOfTheSameName) {
    // The kinds come from the schema's descriptor, so a term added there is tested without a
    // change here. Its event type must then have the same name in Pascal case.
    const auto& kinds = *Proto::ActorTerm::descriptor()->FindOneofByName("oneof_term_type");
    for (int i = 0; i < kinds.field_count(); ++i) {
        const std::string& kind = kinds.field(i)->name();
        SharedData& data = LoadEvents(fmt::format(R"({{"actorTerm": {{"{}": {{}}}}}})", kind));
        // Only a behaviour term is wrong without a name.
        EXPECT_EQ(data.ActorData.Validate(data), !kind.starts_with("behavior")) << kind;
        EXPECT_EQ(NameOf(data.ActorData.GetActorInfo(1).ActionItems.at(0).Term.EventType),
                  Records::PascalCase(kind));
    }
}

TEST_F(Actors, TermsAndActionsAreCompiled) {
    SharedData& data = LoadEvents(R"(
        {"actorTerm": {"unitWeaponStart": {"weapon": "w"}}, "conditions": [{"constant": {}}],
         "actions": [{"send": {"actor": "x", "message": "hi"}}, {"stopAnimation": {"clipId": 4}}]},
        {"actorTerm": {"unitAbilityStop": {"ability": "b"}}},
        {"actorTerm": {"unitChildrenSelectionOn": {"unitType": "a"}}},
        {"actorTerm": {"selectionOn": {"selectionType": "PRE_SELECTION"}}},
        {"actorTerm": {"animationFinish": {"clip": 7}}})");
    EXPECT_TRUE(data.ActorData.Validate(data));
    const ActorInfo& actor = data.ActorData.GetActorInfo(1);
    // The record names no unit. The id is that of the unit that shares the actor's name.
    EXPECT_EQ(actor.UnitActorUnitTypeId, 1);
    const auto& items = actor.ActionItems;
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].Term.WeaponRef.Id, 1);
    EXPECT_EQ(items[0].Conditions.size(), 1);
    const ActorAction& send = items[0].Actions.at(0);
    EXPECT_EQ(std::tie(send.Type, send.Target, send.Message),
              std::tuple(ActorActionType::SendMessage, "x", "hi"));
    EXPECT_EQ(items[0].Actions.at(1).AnimationClip, 4);
    EXPECT_EQ(items[1].Term.AbilityRef.Id, 1);
    EXPECT_EQ(items[2].Term.UnitRef.Id, 1);
    EXPECT_EQ(items[3].Term.SelectionType, SelectionType::PreSelection);
    EXPECT_EQ(items[4].Term.ClipId, 7);
}

TEST_F(Actors, WhatCannotBeCompiledIsDroppedAlone) {
    // The first two events have no term and are dropped. The third loses only its empty action and
    // keeps "destroy". Unknown weapon or effect names do not remove an event, so the third and
    // fourth both stay.
    SharedData& data = LoadEvents(R"({}, {"actorTerm": {}},
        {"actorTerm": {"unitWeaponStop": {"weapon": "x"}}, "actions": [{}, {"destroy": {}}]},
        {"actorTerm": {"persistentEffectOn": {"effect": "x"}}})");
    EXPECT_FALSE(data.ActorData.Validate(data));
    // Both unknown names are reported, so validation of an actor goes on after its first bad
    // event.
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Actor Data Error: Unknown event term <> on actor a.",
                            "Actor Data Error: Unknown event term <{ }> on actor a.",
                            "Invalid action with type <None> in actor a",
                            "Actor validation failed for a with invalid weapon name x",
                            "Effect Data Error: Invalid name <x> to get Effect."));
    const auto& items = data.ActorData.GetActorInfo(1).ActionItems;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Actions.size(), 1u);
}

TEST_F(Actors, AMacroEventTakesThePlaceOfTheEarlierOneWithItsIndex) {
    SharedData& data = Load(R"({
        "actorEventMacros": {
            "m1": {"events": [{"actorTerm": {"unitDeath": {}}}, {"index": 3, "actorTerm": {"unitWalk": {}}}]},
            "m2": {"events": [{"index": 3, "actorTerm": {"unitStand": {}}}]}},
        "actors": {"a": {"modelActor": {"resource": {"type": "Sound"}, "eventMacros": ["m1", "gone", "m2"],
            "events": [{"index": 3, "actorTerm": {"unitSpawn": {}}}, {"actorTerm": {"unitRemove": {}}}]}}}})");
    // A missing macro fails validation, yet m2, listed after it, is still applied.
    EXPECT_FALSE(data.ActorData.Validate(data));
    EXPECT_THAT(TakeErrors(), ElementsAre("a used invalid actor event macro: gone"));
    std::vector<std::string> events;
    for (const ActorActionItem& item : data.ActorData.GetActorInfo(1).ActionItems) {
        events.push_back(NameOf(item.Term.EventType));
    }
    // The actor's own events come first: Spawn with index 3, then Remove. From m1, Death is
    // appended and Walk replaces Spawn, then Stand from m2 replaces Walk in the same place. Events
    // without an index do not replace one another, which is why Remove and Death both remain.
    EXPECT_THAT(events, ElementsAre("UnitStand", "UnitRemove", "UnitDeath"));
}

TEST_F(Actors, ActionActorsNeedAnEffectAndModelActors) {
    SharedData& data = Load(R"({"effects": {"e": {"kill": {}}}, "actors": {
        "a": {"actionActor": {"effect": "e", "impactModel": "b", "beamModel": "x", "launchModel": "m"}},
        "b": {"actionActor": {"effect": "x", "launchModel": "m"}},
        "m": {"modelActor": {"resource": {"type": "Sound"}}}}})");
    EXPECT_FALSE(data.ActorData.Validate(data));
    // Two bad models on a do not hide each other, and b is still checked after a has failed.
    EXPECT_THAT(TakeErrors(),
                ElementsAre("A ModelActor is expected in a.ImpactModel but b is a ActionActor",
                            "Invalid model actor reference x used in a.BeamModle",
                            "Action actor b has an invalid effect: x"));
    EXPECT_EQ(data.ActorData.GetActorInfo(1).ActionActorLaunchModel.Id, 3);
    // The model m exists, but b has an invalid effect and its launch model is left unresolved at
    // 0.
    EXPECT_EQ(data.ActorData.GetActorInfo(2).ActionActorLaunchModel.Id, 0);
}

}  // namespace
}  // namespace QELM::Engine
