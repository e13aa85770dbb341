/*
 * Loads a time of day and a weather into the weather manager and follows its colours, emission
 * rates and effect objects over simulated seconds. Many tests start one change while another still
 * runs, because the fades are tasks spread over frames and a late one could undo a newer state.
 * The last two work on the particle generator alone, its rate steps and its meshes. Error logs are
 * checked test by test here, since one test provokes them on purpose.
 */
#include "animation/weather/WeatherManager.h"
#include "animation/weather/WeatherTypes.h"
#include "tests/support/PixelTest.h"

namespace QM_WeatherSystem {
namespace {

using Platform::Color;
using Platform::ParticleSystem;
using Platform::Graphics::AmbientLight;
using Tests::LooksLike;

// Both rows are passed as plain numbers to LoadDataAndInit, time first, so swapping the arguments
// would still compile.
constexpr int Noon = 0, Night = 1, Underground = 2;
constexpr int Fair = 0, Rain = 1, Snow = 2, Heat = 3;

class Weather : public Tests::SceneTest {
protected:
    Weather() {
        RegisterWeatherTypes();
        Eye.Owner().SetTag("MainCamera");
    }

    Platform::TaskHandle StartLoad(int time, int weather, bool withEffects = true) {
        // The task runs on the camera, not on the manager, so it can still come to its end after a
        // test has destroyed the manager.
        return Eye.StartTask(
            Sky->LoadDataAndInit(time, weather, withEffects, withEffects, withEffects));
    }

    void Load(int time, int weather, bool withEffects = true) {
        const Platform::TaskHandle load = StartLoad(time, weather, withEffects);
        // A failed assertion leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(RunUntil([&] { return load.IsDone(); }));
    }

    static bool IsOn(const WeatherManager::Effect& effect) { return effect->Owner().ActiveSelf(); }
    static float RateOf(const WeatherManager::Effect& effect) {
        return effect->GetComponent<ParticleSystem>()->EmissionRate;
    }
    Color CloudColor() const { return Sky->CloudParticle->ColorOverLifetime->Evaluate(0.5f); }

    Platform::Camera& Eye = Make<Platform::Camera>("Camera");
    Platform::Handle<WeatherManager> Sky = WeatherManager::FindOrCreate();
};

TEST_F(Weather, WithoutEffectsItIsNoonAtOnceAndNoRainCanStart) {
    Load(Noon, Rain, false);
    // Rain was asked for, but with no effects loaded the state stays Normal.
    EXPECT_EQ(Sky->CurrentWeatherState, WeatherState::Normal);
    EXPECT_EQ(Sky->GetTransform().ChildCount(), 0);
    EXPECT_EQ(Eye.BackgroundColor, Sky->BackgroundNoon);
}

TEST_F(Weather, RainByDayFadesInFromNoon) {
    Load(Noon, Rain);
    EXPECT_EQ(AmbientLight(), Sky->AmbientNoon);
    EXPECT_GT(Sky->CloudParticle->ParticleCount(), 20);
    EXPECT_TRUE(IsOn(Sky->RainController) && IsOn(Sky->RippleController));
    EXPECT_FALSE(IsOn(Sky->SnowController));

    RunSeconds(2);
    // The fade takes four seconds, so the light is halfway after two. Asking for rain again must
    // not start it anew, or the rain colours would not be reached 2.1 seconds later.
    Sky->StartRaining();
    EXPECT_THAT(AmbientLight(), LooksLike(Lerp(Sky->AmbientNoon, Sky->AmbientRain, 0.5f), 0.002f));
    EXPECT_EQ(RateOf(Sky->RainController), 9);

    RunSeconds(2.1f);
    EXPECT_EQ(AmbientLight(), Sky->AmbientRain);
    EXPECT_EQ(Eye.BackgroundColor, Sky->BackgroundRain);
    EXPECT_THAT(CloudColor(), LooksLike(Sky->CloudRain));
    EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
}

TEST_F(Weather, NightIgnoresTheWeatherUntilDayComes) {
    Load(Night, Snow);
    EXPECT_THAT(CloudColor(), LooksLike(Sky->CloudNight));
    // Five seconds would be enough for a fade to the snow colours, so an unchanged light shows
    // that none was started.
    RunSeconds(5);
    EXPECT_EQ(AmbientLight(), Sky->AmbientNight);

    Sky->ChangeToDay();
    RunSeconds(4.1f);
    // The snow chosen at night was remembered and sets the colours now, instead of those of a
    // clear noon.
    EXPECT_EQ(AmbientLight(), Sky->AmbientSnow);
    EXPECT_THAT(CloudColor(), LooksLike(Sky->CloudSnow));
    EXPECT_LT(CloudColor().a, 1);
}

TEST_F(Weather, UndergroundChangesNoColourAndAHeatwaveShowsNothing) {
    Load(Underground, Heat);
    EXPECT_EQ(Sky->CurrentWeatherState, WeatherState::Normal);
    Load(Underground, Snow);
    RunSeconds(5);
    EXPECT_TRUE(IsOn(Sky->SnowController));
    EXPECT_EQ(Eye.BackgroundColor, Color::Black);
    // Rain, ripple, snow and cloud, one each: the second load did not add another set.
    EXPECT_EQ(Sky->GetTransform().ChildCount(), 4);
}

TEST_F(Weather, SnowThatIsFadingOutStillEndsWhenRainStarts) {
    Load(Noon, Snow);
    RunSeconds(5);
    Sky->StopSnowing();
    RunSeconds(1);
    // The new rain must leave the snow's stop running. 8.5 seconds after that stop the emission is
    // at 0 but the object is still on; a second later it is off.
    Sky->StartRaining();
    RunSeconds(7.5f);
    EXPECT_EQ(RateOf(Sky->SnowController), 0);
    EXPECT_TRUE(IsOn(Sky->SnowController));
    RunSeconds(1);
    EXPECT_FALSE(IsOn(Sky->SnowController));
}

TEST_F(Weather, RainThatReturnsIsNotSwitchedOffByItsEarlierStop) {
    Load(Noon, Rain);
    Sky->StartSnowing();
    RunSeconds(0.5f);
    // Starting snow has set the rain's stop going, and that ends by switching the rain objects
    // off. The return of the rain has to cancel it, while the snow that barely began has to go.
    Sky->StartRaining();
    RunSeconds(2);
    EXPECT_TRUE(IsOn(Sky->RainController) && IsOn(Sky->RippleController));
    EXPECT_FALSE(IsOn(Sky->SnowController));
}

TEST_F(Weather, ASecondLoadsNightIsNotOverwrittenByTheRainsEnd) {
    Load(Noon, Rain);
    RunSeconds(5);
    Load(Night, Fair, false);
    // Longer than a colour fade, so a fade started by the ending rain would have replaced the
    // night's light by now.
    RunSeconds(5);
    EXPECT_EQ(AmbientLight(), Sky->AmbientNight);
    EXPECT_FALSE(IsOn(Sky->RainController));
}

TEST_F(Weather, AnAmbientFadeBetweenEqualGreysJumps) {
    // The target differs only in alpha. That gives the fade no colour distance to cover, yet lets
    // the comparison below prove that the target was really set.
    const Color target = AmbientLight().WithAlpha(0);
    const Platform::TaskHandle fade = Sky->StartTask(Sky->ChangeAmbientLight(target, 4));
    RunFrames(2);
    EXPECT_EQ(AmbientLight(), target);
    EXPECT_TRUE(fade.IsDone());
}

TEST_F(Weather, BrokenEffectsAreLeftOutAndCloudsMaySitOnTheirRoot) {
    // Three kinds of prefab: the ripple parses but lacks what is needed, the snow is not valid
    // JSON, and the cloud has its particles on the root. Both bad ones are logged and skipped.
    WriteAsset(WeatherManager::RipplePrefabPath, "{}");
    WriteAsset(WeatherManager::SnowPrefabPath, "{");
    WriteAsset(WeatherManager::CloudPrefabPath, R"({"Components": {"ParticleSystem": {}}})");
    Load(Noon, Rain);
    Sky->StartSnowing();
    RunSeconds(5);
    // There is no snow effect to start, so the rain stays.
    EXPECT_EQ(Sky->CurrentWeatherState, WeatherState::Rain);
    EXPECT_EQ(Sky->CloudParticle->GetTransform().Parent(), &Sky->GetTransform());
    EXPECT_TRUE(Logged.Contains("\"ripple\" has no") && Logged.Contains("snow.prefab"));
}

TEST_F(Weather, ALoadEndsQuietlyWhenTheManagerGoes) {
    const Platform::TaskHandle load = StartLoad(Night, Rain);
    Platform::DestroyNow(Sky->Owner());
    RunFrames(5);
    EXPECT_TRUE(load.IsDone());
    // Inactive objects are searched too, so an effect that was created but never switched on would
    // be found.
    EXPECT_EQ(Platform::SceneObject::FindComponent<ParticleSystem>(Platform::Inactive::Include),
              nullptr);
    EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
}

TEST_F(Weather, AFadeStepsItsRateByTheFrameAndAStopEndsAtNothing) {
    const struct {
        bool Stop;
        std::vector<float> Rates;
    } cases[] = {{false, {4, 8, 12}}, {true, {7, 3, 0}}};
    for (const auto& c : cases) {
        auto& generator = Make<WeatherParticleMeshGenerator>();
        generator.Init();
        // A fade takes its first step at once, with the frame that has just ended.
        RunFrames(1, 0.375f);
        generator.StartTask(c.Stop ? generator.GraduallyStop(1, 0) : generator.GraduallyStart(1));
        std::vector<float> rates;
        for (size_t frame = 0; frame < c.Rates.size(); ++frame) {
            // The rate is read before the frame runs, which catches the step taken at the start.
            // Both fades move by 4 a frame, and the stop goes from 3 to 0, not to -1.
            rates.push_back(generator.GetComponent<ParticleSystem>()->EmissionRate);
            RunFrames(1, 0.375f);
        }
        EXPECT_EQ(rates, c.Rates) << c.Stop;
    }
}

TEST_F(Weather, DropMeshesHaveTheirShapeAndFaceTheCamera) {
    // The counts fit 50 drops: a raindrop is one triangle with 3 vertices, a snowflake or ripple
    // two triangles with 4.
    const struct {
        MeshType Type;
        size_t Vertices, Triangles;
        Platform::Vector3 Facing;
    } cases[] = {{MeshType::Rain, 150, 50, Platform::Direction::Back},
                 {MeshType::Snow, 200, 100, Platform::Direction::Back},
                 {MeshType::Ripple, 200, 100, Platform::Direction::Up}};
    for (const auto& c : cases) {
        auto& generator = Make<WeatherParticleMeshGenerator>();
        generator.MeshType = c.Type;
        generator.Init();
        Platform::MeshData mesh = generator.GetComponent<ParticleSystem>()->ParticleMesh->Data();
        // Normals are worked out anew from the triangles, so the check below tests the order of
        // their corners.
        mesh.RecalculateNormals();
        EXPECT_EQ(mesh.Positions.size(), c.Vertices);
        EXPECT_EQ(mesh.Indices().size(), c.Triangles * 3);
        EXPECT_GT(Platform::Dot(mesh.Normals.back(), c.Facing), 0.99f);
        const Platform::Vector3 size = generator.RainMesh->LocalBounds().Size();
        EXPECT_NEAR(size.x, 36, 5);
        // Ripples lie flat, so their height is exactly 0, while the other two kinds spread upwards
        // as well.
        EXPECT_EQ(size.y == 0, c.Type == MeshType::Ripple);
    }
}

}  // namespace
}  // namespace QM_WeatherSystem
