#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <ranges>
#include <set>

#include "engine/components/AbilityComponents.h"
#include "engine/components/PassiveBehaviorComponents.h"
#include "engine/components/WeaponComponent.h"
#include "engine/simulation/core/TagSystem.h"
#include "engine/simulation/hooks/ScriptHooks.h"
#include "engine/simulation/ui/UiStateSystem.h"
#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// For an FVector on the ground; rotations are not exact.
MATCHER_P2(IsNear, x, z, "") {
    return FVector::Distance(arg, {x, 0, z}) < FP::EN2;
}

/// Stands where the trigger script would, and keeps what it is told.
struct ScriptRecorder final : ScriptHooks {
    using Name = const std::string&;

    void Initialize() override { Calls.push_back("init"); }
    void OnUnitSpawn(Entity) override { Calls.push_back("spawn"); }
    void OnUnitDied(Entity) override { Calls.push_back("died"); }
    void OnUnitRemoved(Entity) override { Calls.push_back("removed"); }
    void OnUnitSelected(Entity) override { Calls.push_back("select"); }
    void OnUnitDeselected(Entity) override { Calls.push_back("deselect"); }
    void OnUnitUseAbility(Entity, int, Name name) override { Calls.push_back("use " + name); }
    void OnUnitActivateAbility(Entity, int, Name name) override {
        Calls.push_back("activate " + name);
    }
    void OnUnitDeactivateAbility(Entity, int, Name name) override {
        Calls.push_back("deactivate " + name);
    }
    void OnUnitBehaviorAdd(Entity, int, Name name) override { Calls.push_back("add " + name); }
    void OnUnitBehaviorExpire(Entity, int, Name name) override {
        Calls.push_back("expire " + name);
    }
    void OnTimer(Entity) override { Calls.push_back("timer"); }
    void OnWaveStatusChange(int id, Name status) override {
        Calls.push_back(fmt::format("wave {} {}", id, status));
    }
    void OnEffect(const EffectBase& effect) override { Effects.push_back(effect.Name); }

    std::vector<std::string> Calls;
    /// In the order in which they ended, so an inner effect before the one that applied it.
    std::vector<std::string> Effects;
};

/// A battle of a development build, driven through its action queue. An error in the log that the
/// test has not taken fails it.
class ActionScenario : public testing::Test {
protected:
    static constexpr int Enemy = Battle::Enemy;

    ActionScenario() { Platform::Settings::Current().Development = true; }
    ~ActionScenario() override;

    /// Starts afresh with the module laid over a small stock: the units "dummy" (100 health),
    /// "mage" (also mana and shield) and "barracks", none with an AI; the effect "hit" (10 damage)
    /// and the ability "spell" that casts it; the validator "hurt" (the target has 50 health or
    /// less); and a lane from (0, 1) to (20, 1).
    void Load(std::string_view moduleJson);

    /// Runs the action queue and nothing else.
    void Drain() { Actions().Update(); }
    void Step(int frames = 1) { m_battle->Step(frames); }
    void RunFor(float seconds) { m_battle->Run(seconds); }

    // Each of these drains the queue.
    Entity Spawn(std::string_view type, FP x = 0, FP z = 0, int team = Battle::Friend);
    Entity SpawnTroop(Entity parent);
    void Remove(Entity unit);
    void Apply(std::string_view effect, Entity caster, Entity target);
    void AddBehavior(std::string_view behavior, Entity unit, int times = 1);

    SharedData& Data() { return *m_battle->Data; }
    EntityManager& Entities() { return m_battle->Entities(); }
    ActionSystem& Actions() { return m_battle->Actions(); }
    UiStateSystem& Ui() { return m_battle->System<UiStateSystem>(); }
    SceneRecorder& Hud() { return m_battle->Scene; }

    int EffectId(std::string_view name) { return Data().EffectData.GetEffectId(name); }
    int BehaviorId(std::string_view name) { return Data().BehaviorData.GetBehavior(name).Id; }
    UnitComponent UnitOf(std::string_view type);
    EffectCaster CasterOf(Entity unit) { return EffectCaster::OtherCaster(unit, Entities()); }

    template <typename Component>
    Component& Get(Entity unit) {
        return m_battle->Get<Component>(unit);
    }

    FP Gold() { return m_battle->Gold(); }
    FP Health(Entity unit) { return m_battle->Health(unit); }
    FVector Position(Entity unit) { return m_battle->Position(unit); }
    auto& Behaviors(Entity unit) { return Get<Buffer<PassiveBehaviorBufferElement>>(unit); }
    std::string TypeName(Entity unit);
    std::vector<Entity> UnitsOfType(std::string_view type) { return m_battle->UnitsOf(type); }
    std::vector<Entity> Troops(Entity parent);
    int TagCount(Entity unit, std::string_view tag) {
        return m_battle->System<TagSystem>().GetTagCount(unit, tag);
    }

    const std::vector<ActorEvent>& Events() { return m_battle->Actors().Events; }
    int CountEvents(ActorEventType type) { return std::ssize(m_battle->Actors().OfType(type)); }

    template <typename Message>
    std::vector<Message> Messages() {
        const auto* messages = Ui().GetMessages<Message>();
        return messages != nullptr ? *messages : std::vector<Message>();
    }

    /// Both empty the log.
    std::vector<std::string> TakeErrors();
    std::vector<std::string> TakeWarnings();

    ScriptRecorder Script;

private:
    std::optional<Battle> m_battle;
};

}  // namespace QELM::Engine
