/*
 * Checks how the world is put together, without any unit in play. The battles are built from an
 * empty module, and the tests compare the scheduled order of systems with the order of their
 * creation, then look at which systems would still run after one frame. System names and their
 * order are part of the expectations, so adding or reordering systems can change them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/simulation/Battle.h"

namespace QELM::Engine {
namespace {

TEST(WorldAssembly, TheSchedulesGiveTheOrderOfCreation) {
    Battle battle("{}");
    const auto& created = battle.GetWorld().Systems();
    const auto& sorted = battle.GetWorld().SimulationGroup().Systems();
    ASSERT_EQ(sorted.size(), created.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(sorted[i]->Name(), created[i]->Name());
    }
}

TEST(WorldAssembly, ADevelopmentBuildReportsASystemThatIsOutOfOrder) {
    // It is created after the battle's own systems yet must run before UiStateSystem, so sorting
    // moves it forward and the two orders no longer match.
    struct Stray final : Platform::Ecs::System {
        Stray() : System({.After = {"LocalInputSystem"}, .Before = {"UiStateSystem"}}) {}
        void OnUpdate() override {}
    };
    Battle battle("{}");
    battle.GetWorld().GetOrCreateSystem<Stray>();
    // Switched on only around this second scheduling, and put back by hand because the battle's
    // reset of process state does not cover the settings.
    Platform::Settings::Current().Development = true;
    WorldAssembly::ScheduleSystems(battle.GetWorld());
    Platform::Settings::Current().Development = false;
    EXPECT_THAT(battle.Logged.Errors(),
                testing::ElementsAre(testing::StartsWith(
                    "ECS systems are out of order: expected QELM::Engine::UiStateSystem at 25")));
}

TEST(WorldAssembly, InAnEmptyWorldOnlyTheClockTheWavesTheEndAndTheInputStayAwake) {
    Battle battle("{}");
    battle.Step();
    std::vector<std::string_view> awake;
    for (const auto& system : battle.GetWorld().Systems()) {
        if (system->ShouldRun()) {
            awake.push_back(system->Name());
        }
    }
    EXPECT_THAT(awake,
                testing::ElementsAre("SharedDataSystem", "InputSystem", "SpawnSystem",
                                     "EndGameSystem", "SelectTargetSystem", "TargetingSystem",
                                     "PreSelectionSystem", "LocalInputSystem", "ActorRecorder"));
    EXPECT_THAT(battle.Logged.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace QELM::Engine
