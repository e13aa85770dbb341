#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/components/Components.h"
#include "engine/simulation/WorldAssembly.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/hooks/ActorEventSink.h"
#include "engine/simulation/hooks/DebugSwitches.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "tests/support/GameData.h"
#include "tests/support/LogCapture.h"

namespace QELM::Engine {

/// Stands where the actors would, and keeps what they would have been told.
class ActorRecorder final : public Platform::Ecs::System, public ActorEventSink {
public:
    ActorRecorder() : System({.After = {"UiStateSystem"}}) {}

    std::vector<ActorEvent> OfType(ActorEventType type) const {
        std::vector<ActorEvent> events = Events;
        std::erase_if(events, [&](const ActorEvent& event) { return event.Type != type; });
        return events;
    }

    std::vector<ActorEvent> Events;

private:
    void EnqueueEvent(const ActorEvent& event) override { Events.push_back(event); }
    void OnUpdate() override {}
};

/// Stands where the HUD, the cursor and the camera would. It sees 20 by 20 around the origin.
struct SceneRecorder final : HudHooks, CursorHooks, CameraHooks {
    void ShowNotification(const std::string& text) override { Notifications.push_back(text); }
    void ShowCommandMove(const Vector3& at) override { Markers.emplace_back("Move", at); }
    void ShowCommandFail(const Vector3& at) override { Markers.emplace_back("Fail", at); }
    void ShowCommandRally(const Vector3& at) override { Markers.emplace_back("Rally", at); }
    void ShowDefaultCursor() override { Cursor = "Default"; }
    void ShowSelectUnitCursor() override { Cursor = "SelectUnit"; }
    void ShowSelectLocationCursor() override { Cursor = "SelectLocation"; }
    void ShowInvalidCursor() override { Cursor = "Invalid"; }
    void AddPanMoveForce(const Vector3& force) override { Panned += force; }
    float GetVisibleAreaWidth() const override { return 20; }
    float GetVisibleAreaHeight() const override { return 20; }

    std::vector<std::string> Notifications;
    std::vector<std::pair<std::string, Vector3>> Markers;
    std::string Cursor;
    Vector3 Panned;
};

/// A world of all the simulation's systems on a small module, for tests and benchmarks. Nothing
/// has run when it is made. An error that a system throws shows in `Logged.Errors()`.
class Battle {
public:
    static constexpr int Friend = PlayerInfo::DefaultTeamId;
    static constexpr int Enemy = PlayerInfo::DefaultEnemyTeamId;

    /// The lane "road": 2 wide, along the x axis from 0 to 20.
    static constexpr std::string_view StraightRoad =
        R"({"road": {"Route": [[[0,0,1], [0,0,-1]], [[10,0,1], [10,0,-1]], [[20,0,1], [20,0,-1]]]}})";

    explicit Battle(std::string_view moduleJson, std::string_view lanesJson = StraightRoad,
                    std::string_view initialUnitsJson = R"({"GameEntityList": []})")
        : Data(Tests::LoadSharedData(moduleJson, lanesJson)) {
        ResetProcessState();
        Data->GameEntityJsonData = Platform::ParseJson(initialUnitsJson);
        WorldAssembly::CreateSimulationSystems(m_world);
        m_world.GetOrCreateSystem<ActorRecorder>();
        WorldAssembly::InitializeSystems(
            m_world, Data,
            {.UiManager = &Scene, .SelectionController = &Scene, .CameraController = &Scene});
        WorldAssembly::ScheduleSystems(m_world);
    }

    ~Battle() { ResetProcessState(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Platform::Time::BeginFrame(FrameSeconds);
            Platform::Input::BeginFrame();
            m_world.Update();
        }
    }

    void Run(float seconds) { Step(FramesIn(seconds)); }

    /// Whether the condition came true in time.
    bool RunUntil(const std::function<bool()>& condition, float seconds = 60) {
        for (int left = FramesIn(seconds); left > 0 && !condition(); --left) {
            Step();
        }
        return condition();
    }

    /// A unit at (x, z) that the next frame initialises. Its player has its team's number.
    Entity Spawn(std::string_view type, FVector2 at = {}, int team = Friend) {
        const UnitInfo* info = Data->UnitTypeData.GetUnitInfo(type);
        if (info == nullptr) {
            throw Platform::KeyNotFoundError(fmt::format("The module has no unit <{}>.", type));
        }
        return Actions().EnqueueSpawnUnitAction({team, team, info->TypeInfo()}, at);
    }

    /// All units of a type, the dead included.
    std::vector<Entity> UnitsOf(std::string_view type) {
        std::vector<Entity> units;
        Entities().ForEach([&](Entity entity, const UnitComponent& unit) {
            if (Data->UnitTypeData.GetUnitInfo(unit.TypeId())->Name == type) {
                units.push_back(entity);
            }
        });
        return units;
    }

    template <typename T>
    T& System() {
        return m_world.GetExistingSystem<T>();
    }

    template <typename Component>
    Component& Get(Entity entity) {
        return Entities().Get<Component>(entity);
    }

    World& GetWorld() { return m_world; }
    EntityManager& Entities() { return m_world.Entities(); }
    ActionSystem& Actions() { return System<ActionSystem>(); }
    ActorRecorder& Actors() { return System<ActorRecorder>(); }

    bool Exists(Entity entity) { return Entities().Exists(entity); }
    FVector& Position(Entity unit) { return Get<PositionComponent>(unit).Value; }
    FP& Health(Entity unit) { return Get<UnitHealthComponent>(unit).CurHealth; }
    FP& Gold() { return Data->PlayerData.DefaultPlayerInfo().Gold; }

    /// The longest frame that the clock lets through, and exact in fixed point.
    float FrameSeconds = 1.0f / 16;

    /// It hears the loading of the module too.
    Tests::LogCapture Logged;
    std::shared_ptr<SharedData> Data;
    SceneRecorder Scene;

private:
    static void ResetProcessState() {
        Platform::Time::Reset();
        Platform::Input::Reset();
        DebugSwitches::Current() = {};
    }

    int FramesIn(float seconds) const { return Platform::CeilToInt(seconds / FrameSeconds); }

    World m_world{"Battle"};
};

}  // namespace QELM::Engine
