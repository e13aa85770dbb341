/*
 * Gives the actor tests a shared fixture and a matcher for places. A test opens a module made of
 * common records and its own patch, shows units, queues events and steps the stage, then reads the
 * outcome back as trees, nodes or animators. Opening comes first, because units, weapons and
 * actors are looked up by names from the module. A test that expects errors has to take them out
 * of the log before it ends.
 */
#pragma once

#include <gmock/gmock.h>

#include "tests/engine/presentation/Stage.h"

namespace QELM::Engine::Presentation {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A stage with the plain unit "dummy". Any error that a test leaves in the log fails it.
class ActorTest : public testing::Test, protected Stage {
protected:
    // "shot" takes over the figure and the chest site of "dummy" through its parent, while "other"
    // is a unit without an actor record. "blank" has nothing to draw, which makes it a plain
    // marker for places and trees.
    static constexpr std::string_view Basics = R"({
      "units": {
        "dummy": {"components": {"health": {"maxHealth": 100, "startHealth": 100}}},
        "other": {"baseUnit": "dummy"},
        "shot": {"components": {"unit": {"unitType": "MISSILE"}, "movement": {"moveSpeed": 8}}}},
      "weapons": {"sword": {"effectName": "hit"}, "bow": {"effectName": "hit"}},
      "behaviors": {"slow": {}, "haste": {}},
      "effects": {
        "hit": {"damage": {"damageAmount": 10}},
        "shoot": {"launchMissile": {"missileUnit": "shot", "effect": "hit"}}},
      "actors": {
        "dummy": {"unitActor": {"resource": {"type": "GpuAnimation", "name": "Figure"},
                                "hostSites": {"chest": {"offset": {"up": 1}}}}},
        "shot": {"parent": "dummy"},
        "blank": {"modelActor": {"resource": {"type": "None"}}},
        "east": {"siteOperation": {"offset": {"x": 4}}},
        "north": {"siteOperation": {"offset": {"z": 4}}}}})";

    void TearDown() override { EXPECT_THAT(Logged.Errors(), IsEmpty()); }

    /// Opens the basics, with these actor records patched over theirs.
    void OpenActors(std::string_view actors) {
        Platform::Json module = Platform::ParseJson(Basics);
        // A merge patch joins objects key by key, replaces arrays whole and deletes a key that is
        // patched with null. The basics are parsed afresh on each call, so nothing carries over
        // from an earlier patch.
        module["actors"].merge_patch(Platform::ParseJson(actors));
        Open(module);
    }

    /// A unit that has its actors.
    Entity Show(std::string_view type = "dummy", FVector2 at = {}) {
        const Entity unit = Spawn(type, at);
        // The actors come with this step, not with the spawn.
        Step();
        return unit;
    }

    /// The scope's trees as text, with a bar before each orphan: "root(child child) | orphan".
    std::string Trees(Entity key) const {
        const ActorScope* scope = Actors().Scopes().Find(key);
        if (scope == nullptr) {
            return "no scope";
        }
        // Without a root the text starts with the bar, as in " | hand".
        std::string text = scope->Root != nullptr ? Tree(*scope->Root) : "";
        for (const ActorNode* orphan : scope->Orphans) {
            text += " | " + Tree(*orphan);
        }
        return text;
    }

    ActorNode& Node(Entity key, std::string_view name = "dummy") const {
        const ActorScope* scope = Actors().Scopes().Find(key);
        const auto isIt = [&](const ActorNode& node) { return node.Name == name; };
        ActorNode* found = scope != nullptr ? scope->FindNode(isIt) : nullptr;
        // A wrong name fails with the whole tree in the message.
        if (found == nullptr) {
            throw Platform::KeyNotFoundError(fmt::format("No {} in {}", name, Trees(key)));
        }
        return *found;
    }

    template <typename Component>
    Component& Get(const ActorNode& node) const {
        return Entities().Get<Component>(node.Actor);
    }

    FVector PlaceOf(const ActorNode& node) const {
        return Get<ModelActorStateComponent>(node).Position;
    }

    QM_AnimationSystem::GpuAnimator& ModelOf(const ActorNode& node) const {
        // The animator is dereferenced at once, so the node must have a GpuAnimation model;
        // "blank" has none.
        const int id = Get<ModelActorAnimationStateComponent>(node).AnimationInstanceId;
        return *Models->GetAnimatorInstance(id);
    }

    int WeaponId(std::string_view name) const { return Data->WeaponData.GetWeaponId(name); }
    int EffectId(std::string_view name) const { return Actors().GetEffectId(name); }

    /// Takes the errors out of the log.
    std::vector<std::string> TakeErrors() {
        const auto errors = Logged.Errors();
        Logged.Clear();
        return errors;
    }

private:
    static std::string Tree(const ActorNode& node) {
        std::vector<std::string> children;
        for (const ActorNode* child : node.Children) {
            children.push_back(Tree(*child));
        }
        return children.empty() ? std::string(node.Name)
                                : fmt::format("{}({})", node.Name, fmt::join(children, " "));
    }
};

MATCHER_P3(IsAt, x, y, z, "") {
    *result_listener << arg.ToString();
    // One limit holds for the distance over all three axes together.
    return (arg - FVector(FP(x), FP(y), FP(z))).magnitude() < FP(0.01);
}

}  // namespace QELM::Engine::Presentation
