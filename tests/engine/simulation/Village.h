/*
 * Sets up a running battle in which pointer events can find units. Units are spawned with a model
 * entity whose bounds a ray can meet, and events go through `Send` into the LocalInputSystem,
 * followed by enough frames for their effects. Tests then read the outcome from the selection, the
 * UI state or the battle itself. The members are built in order, battle first, and the
 * constructor's frame comes after them.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/components/ActorComponents.h"
#include "engine/simulation/input/LocalInputSystem.h"
#include "engine/simulation/input/SelectedSystem.h"
#include "engine/simulation/ui/UiStateSystem.h"
#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {

/// The local player's hero at (0, 0) and tower at (10, 0), and a pointer that looks straight down.
class Village : public testing::Test {
protected:
    // The numbers are chosen to meet: "TowerMorph" turns the tower into a keep, whose goldCost is
    // 250 against the tower's 100, a difference of 150. The build limit of 1 is keyed by cardId 2,
    // which is the keep's, so changing either id parts the two.
    static constexpr std::string_view Module = R"({
        "units": {
            "hero": {"references": {"abilityList": ["Meteor", "Zap"]},
                     "components": {"health": {"maxHealth": 50}, "movement": {"moveSpeed": 8},
                                    "behavior": {"behaviorType": "TD_HERO"}}},
            "troop": {"components": {"health": {"maxHealth": 20}, "movement": {"moveSpeed": 8},
                                     "behavior": {"behaviorType": "TD_TOWER_TROOP"}}},
            "wolf": {"components": {"health": {"maxHealth": 20}}},
            "tower": {"cardId": 1, "references": {"abilityList": ["TowerMorph", "Rally"]},
                      "components": {"unit": {"unitType": "STRUCTURE"}, "health": {"maxHealth": 9},
                                     "unitValue": {"goldCost": 100},
                                     "behavior": {"behaviorType": "TD_TOWER"}}},
            "keep": {"cardId": 2, "affinityIndex": 4, "references": {"abilityList": ["Rally"]},
                     "components": {"unit": {"unitType": "STRUCTURE"}, "unitValue": {"goldCost": 250}}}},
        "abilities": {
            "Meteor": {"castType": "MANUAL", "abilityType": "TARGET", "effect": "Blast",
                       "stats": {"range": 99}},
            "Zap": {"castType": "MANUAL", "abilityType": "TARGET", "effect": "Hurt",
                    "stats": {"range": 99}},
            "Rally": {"castType": "MANUAL", "abilityType": "TARGET", "effect": "Gather",
                      "stats": {"range": 99}},
            "TowerMorph": {"castType": "MANUAL", "abilityType": "INSTANT", "effect": "Grow",
                           "useUnitCostDifference": true}},
        "effects": {
            "Hurt": {"damage": {"damageAmount": 5}},
            "Blast": {"areaSearch": {"targetType": "LOCATION", "effect": "Hurt",
                                     "areaSearchType": {"circle": {"radius": 1}}}},
            "Gather": {"setRallyPoint": {"whichUnit": "CASTER_UNIT", "location": "TARGET_UNIT_OR_LOCATION"}},
            "Grow": {"morph": {"targetUnit": "keep"}}},
        "actors": {
            "Banner": {"modelActor": {"resource": {"type": "GpuAnimation", "name": "Banner"}}},
            "body": {"modelActor": {"resource": {"type": "GpuAnimation", "name": "Body"}}}},
        "ingameSettings": {"towerBuildLimits": [{"cardId": 2, "buildLimit": 1, "cardName": "Keep"}]}})";

    // The body runs after the member initialisers, so this first frame initialises the hero and
    // the tower that they have already queued.
    Village() { battle.Step(); }
    // Runs after each test of the fixture, so an error thrown by a system fails a test whose own
    // expectations all held.
    void TearDown() override { EXPECT_THAT(battle.Logged.Errors(), testing::IsEmpty()); }

    /// A model that stays where the unit is now.
    Entity AddModel(Entity unit, std::string_view actor = "body", Vector3 offset = {},
                    float radius = 1) {
        // The position is copied once and nothing here updates it, so a test that moves the unit
        // afterwards leaves the model behind. The actor name has to be one of the module's
        // "actors", because its info is read straight away.
        const Entity model = battle.Entities().CreateEntityWith(
            ActorComponent{.ActorId = battle.Data->ActorData.GetActorInfo(actor)->ActorId,
                           .AnimationType = ActorResourceType::GpuAnimation,
                           .SourceEntity = unit,
                           .Selectable = true,
                           .BoundOffset = offset,
                           .BoundRadius = radius},
            ModelActorComponent{.ModelScale = 1},
            ModelActorStateComponent{.Position = battle.Position(unit),
                                     .Rotation = FQuaternion::identity});
        // The link goes both ways: SourceEntity leads from the model to its unit, and this buffer
        // leads from the unit to its models. A unit can be given several models by repeated calls.
        battle.Entities().GetBuffer<UnitActorBufferElement>(unit).push_back({model});
        return model;
    }

    // The model is added before the unit's first frame, which works because the position can
    // already be read as soon as `Spawn` returns.
    Entity SpawnWithModel(std::string_view type, FVector2 at, int team = Battle::Friend) {
        const Entity unit = battle.Spawn(type, at, team);
        AddModel(unit);
        return unit;
    }

    // The ray starts 20 above the ground point, and the y of the 2D point becomes the world's z.
    // For the tower at (10, 0) it starts at (10, 20, 0) and goes straight down.
    static InputEvent Pointer(InputEventType type, FVector2 at) {
        return {.Type = type, .RayStart = {at.x, 20, at.y}, .RayDirection = {0, -1, 0}};
    }

    /// Queues the events together, and runs until all that they cause has settled.
    void Send(std::initializer_list<InputEvent> events) {
        // The whole batch is queued before a frame runs, so the input system meets the events
        // together and in the order given.
        for (const InputEvent& event : events) {
            input.EnqueueInputEvent(event);
        }
        // The frame count grows with the batch: a hover's single event gets 3 frames, and a
        // click's two events get 4.
        battle.Step(2 + static_cast<int>(events.size()));
    }

    void Hover(FVector2 at) { Send({Pointer(InputEventType::MouseMove, at)}); }

    void Click(FVector2 at) {
        Send({Pointer(InputEventType::MouseLeftButtonDown, at),
              Pointer(InputEventType::MouseLeftButtonUp, at)});
    }

    // Bypasses the pointer: the event carries no ray and names the ability and the unit directly.
    // The caller passes the event type, so one helper serves different kinds of button event.
    void PressButton(InputEventType type, Entity unit, std::string_view ability) {
        Send({{.Type = type,
               .AbilityId = battle.Data->AbilityData.GetAbilityId(ability),
               .AbilityEntity = unit}});
    }

    std::vector<Entity> Selected() { return battle.System<SelectedSystem>().SelectedEntities(); }

    // Has to stay the first member. The initialisers below run in declaration order, and they
    // spawn into this battle and take references to systems that its world owns.
    Battle battle{Module};
    Entity hero = SpawnWithModel("hero", {0, 0});
    Entity tower = SpawnWithModel("tower", {10, 0});
    LocalInputSystem& input = battle.System<LocalInputSystem>();
    UiStateSystem& ui = battle.System<UiStateSystem>();
};

}  // namespace QELM::Engine
