/*
 * Plays one whole battle in long frames and checks that what it piles up goes away again. The
 * fixture opens an offscreen screen and chooses the level, and its helpers load the battle,
 * advance it and count what is there. The test takes a snapshot of the passing actors, fights for
 * ten seconds and expects none of them to be left, round after round. Device objects are counted
 * after the first load, after the battle and after a second load.
 */
#include "animation/beams/LineAnimationManager.h"
#include "animation/effects/ParticleManager.h"
#include "animation/models/GpuAnimationManager.h"
#include "engine/bridge/hud/UiManager.h"
#include "engine/bridge/player/QELMPlayer.h"
#include "engine/components/ActorComponents.h"
#include "engine/presentation/sound/SoundManager.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "game/app/GameTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scenes.h"
#include "tests/game/play/GameTest.h"
#include "tests/support/SceneTest.h"

namespace Tests {
namespace {

namespace Engine = QELM::Engine;
namespace FrameLoop = Platform::FrameLoop;
using Engine::Entity;
using Engine::QELMPlayer;
using Platform::Graphics::DeviceObjectCount;
using testing::AnyOfArray;
using testing::Each;
using testing::Not;

class PileUp : public SceneTest {
protected:
    // A sixteenth of a second, which a float holds exactly, so 16 frames add up to one second
    // without rounding.
    static constexpr float LongFrame = 0.0625f;

    void SetUp() override {
        SceneTest::SetUp();
        Platform::Settings::Current().FrameTime = LongFrame;
        Platform::Screen::Open(Platform::DisplayMode::Offscreen, 128, 72);
        QELM::TarnWick::RegisterGameTypes();
        QELMPlayer::OverridingLevelSource = {
            .Level = Level02,
            .DataContext = Engine::DataContext(Platform::Value::Record{{"Autoplay", true}})};
    }

    void TearDown() override {
        SceneTest::TearDown();
        Platform::Screen::Close();
        // The source is static, so without the reset it would carry over to later tests in the
        // same process.
        QELMPlayer::OverridingLevelSource.reset();
    }

    static Platform::Ecs::World& World() { return *QELMPlayer::Instance()->World(); }

    static void LoadBattle() {
        Platform::Scenes::LoadNow(QELMPlayer::SceneName);
        ASSERT_TRUE(RunUntil([] { return FrameLoop::HasWorld(); }));
        RunFrames(10, LongFrame);
    }

    /// Drawing is most of the cost, so the camera looks only once a second.
    static void Fight(int seconds) {
        auto& mask = Platform::Camera::Main()->CullingMask;
        for (int second = 0; second < seconds; ++second) {
            // With a mask of 0 the camera draws nothing for 15 frames, and the saved mask is back
            // for the 16th. Those 16 frames of 0.0625 s make one second, so Fight(10) runs 160
            // frames.
            const auto everything = std::exchange(mask, 0);
            RunFrames(15, LongFrame);
            mask = everything;
            RunFrames(1, LongFrame);
        }
    }

    static int ManagerInstances() {
        const auto& shared = World().GetExistingSystem<Engine::SharedDataSystem>();
        return shared.GpuAnimationManager()->UnitCount() +
               shared.ParticleAnimationManager()->UnitCount() +
               shared.BeamAnimationManager()->UnitCount() + shared.SoundManager()->InstanceCount();
    }

    /// All actors but the bodies of units that are still there.
    static std::vector<Entity> PassingActors() {
        auto& entities = World().Entities();
        std::vector<Entity> passing;
        entities.ForEach([&](Entity entity, const Engine::ActorComponent& actor) {
            // A body whose unit has gone counts as passing too, even if it is selectable.
            if (!actor.Selectable || !entities.Exists(actor.SourceEntity)) {
                passing.push_back(entity);
            }
        });
        return passing;
    }
};

TEST_F(PileUp, ActorsInstancesAndDeviceObjectsComeBackDownOverAWholeBattle) {
    constexpr int LongestEffectSeconds = 10;
    LoadBattle();
    const int objectsAtStart = DeviceObjectCount();
    const auto actors = World().Entities().CreateEntityQuery<Engine::ActorComponent>();
    bool isOver = false;
    // The listener writes to a local by reference, so it has to be removed before the test
    // returns.
    const int listener = Engine::UiManager::Reported.Add([&](auto&&...) { isOver = true; });
    World().GetExistingSystem<Engine::ActionSystem>().EnqueueStartWaves();

    size_t watched = 0;
    // At most 60 rounds. The end of the battle is noticed between rounds, because Fight runs its
    // full time regardless.
    for (int second = 0; second < 600 && !isOver; second += LongestEffectSeconds) {
        const std::vector<Entity> passing = PassingActors();
        Fight(LongestEffectSeconds);
        // One instance per actor: an instance that outlives its actor, or an actor without one,
        // upsets the balance.
        EXPECT_EQ(ManagerInstances(), actors.CalculateEntityCount()) << "from second " << second;
        // The end of the battle stops the world, and with it the last effects.
        if (!isOver) {
            EXPECT_THAT(PassingActors(), Each(Not(AnyOfArray(passing))))
                << "from second " << second;
            watched += passing.size();
        }
    }
    Engine::UiManager::Reported.Remove(listener);
    EXPECT_TRUE(isOver);
    // An empty snapshot passes the check above whatever happens, so the sum shows that there was
    // something to watch.
    EXPECT_GT(watched, 50u);

    // Each kind of model and effect costs a few objects, however often it has been shown, and
    // only the programs of their shaders outlast the battle.
    EXPECT_LT(DeviceObjectCount(), objectsAtStart + 150);
    // The second count is taken at the same point after a load as the first, which allows the
    // tighter margin.
    LoadBattle();
    EXPECT_LT(DeviceObjectCount(), objectsAtStart + 10);
    EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Tests
