/*
 * Runs particle systems and trails through whole frames and checks them by particle count,
 * position or the colour of rendered pixels. The counting tests describe a system as JSON fields,
 * advance time by frames or seconds, and compare with totals that follow from rate, bursts and
 * lifetime. The pixel tests build their components in code and look at chosen world positions.
 */
#include "platform/render/particles/ParticleSystem.h"
#include "platform/render/particles/TrailRenderer.h"
#include "tests/support/PixelTest.h"

namespace Platform {
namespace {

using Tests::LooksLike;

class Particles : public Tests::SceneTest {
protected:
    Particles() { RegisterRenderTypes(); }

    // Wraps the given fields, which come without their outer braces, in an object with one
    // ParticleSystem. The reference is good only while that object lives in the scene.
    static ParticleSystem& System(const std::string& fields, Transform* parent = nullptr) {
        return *Build(R"({"Components": {"ParticleSystem": {)" + fields + "}}}", parent)
                    .GetComponent<ParticleSystem>();
    }
};

TEST_F(Particles, AOneShotPlaysUntilItsLastParticleDies) {
    auto& system = System(R"("Duration": 0.5, "Lifetime": 1,
        "Bursts": [{"Count": 3}, {"Time": 0.25, "Count": 2}])");
    RunFrames();
    EXPECT_EQ(system.ParticleCount(), 3);
    // The first three particles die at 1 s and the two born at 0.25 s at 1.25 s, so just the later
    // two are left here. The system still counts as playing, though its Duration ended at 0.5 s.
    RunSeconds(1.125f);
    EXPECT_EQ(system.ParticleCount(), 2);
    EXPECT_TRUE(system.IsPlaying());
    RunSeconds(0.25f);
    EXPECT_FALSE(system.IsPlaying());

    // Playing again starts from time zero, so the burst of 3 fires anew.
    system.Play();
    RunFrames();
    EXPECT_EQ(system.ParticleCount(), 3);
}

TEST_F(Particles, ALoopEmitsAtItsRateWhateverTheFrameLengthUpToItsLimit) {
    for (const int frames : {1, 4, 128}) {
        auto& system = System(R"("Looping": true, "Duration": 0.25, "Lifetime": 99,
            "EmissionRate": 8, "Bursts": [{"Count": 1}], "MaxParticles": 30)");
        // The same 2 s pass in frames of 2 s, 0.5 s or 1/64 s. The rate gives 8 x 2 = 16 particles
        // and the burst one for each of the 8 loops of 0.25 s, so even a single long frame must go
        // through every loop.
        RunFrames(frames, 2.0f / frames);
        EXPECT_EQ(system.ParticleCount(), 16 + 8) << frames;
        // Another 24 would make 48, but MaxParticles holds the count at 30.
        RunSeconds(2);
        EXPECT_EQ(system.ParticleCount(), 30);
    }
}

TEST_F(Particles, PauseFreezesStopLetsThemFinishAndBothReachChildren) {
    const std::string fields = R"("Looping": true, "EmissionRate": 16, "Lifetime": 1)";
    auto& parent = System(fields);
    auto& child = System(fields, &parent.GetTransform());
    RunSeconds(0.5f);
    parent.Pause();
    // Far longer than the lifetime of 1 s: the 16 x 0.5 = 8 particles survive only if paused time
    // does not age them.
    RunSeconds(5);
    EXPECT_EQ(child.ParticleCount(), 8);
    EXPECT_FALSE(parent.IsPlaying());

    parent.Play();
    RunSeconds(0.25f);
    parent.Stop();
    // The quarter second before Stop added 4 to the 8; this one adds none and the 12 live on until
    // their lifetime is over.
    RunSeconds(0.25f);
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_EQ(child.ParticleCount(), 12);
    RunSeconds(1);
    EXPECT_EQ(child.ParticleCount(), 0);
}

TEST_F(Particles, SimulateRunsAheadAndWaitsAndDeactivationStartsAfresh) {
    auto& system = System(R"("Looping": true, "EmissionRate": 2, "Lifetime": 99)");
    // 12.25 s at 2 a second is 24.5, so 24 whole particles. The second that follows adds none,
    // because Simulate leaves the system waiting.
    system.Simulate(12.25f);
    RunSeconds(1);
    EXPECT_EQ(system.ParticleCount(), 24);

    system.Owner().SetActive(false);
    system.Owner().SetActive(true);
    // One second at double speed gives 2 x 2 = 4 particles; the 24 from before are gone.
    system.SimulationSpeed = 2;
    RunSeconds(1);
    EXPECT_EQ(system.ParticleCount(), 4);
}

TEST_F(Particles, EachRunDrawsTheSameNumbersAndLeavesTheGlobalGeneratorAlone) {
    const auto positions = [] {
        FrameLoop::Reset();
        auto& system = System(R"("Bursts": [{"Count": 5}], "StartSpeed": [1, 9], "Gravity": 3,
            "Shape": {"Kind": "Sphere"})");
        // A copy of the generator's state. If the particles drew from the global one, its next
        // number would differ from the copy's.
        Random untouched = Random::Global();
        RunFrames(9);
        EXPECT_EQ(Random::Global().Next(), untouched.Next());
        std::vector<Vector3> found;
        std::ranges::transform(system.Particles(), std::back_inserter(found), &Particle::Position);
        return found;
    };
    const std::vector<Vector3> first = positions();
    // Without this, the comparison below would also pass if all particles sat in one place.
    EXPECT_NE(first.at(0), first.at(1));
    EXPECT_EQ(positions(), first);
}

using ParticlePixels = Tests::PixelTest;

TEST_F(ParticlePixels, LocalParticlesFollowTheirObjectAndWorldOnesStay) {
    for (const bool worldSpace : {false, true}) {
        auto& system = Make<ParticleSystem>();
        system.SetSharedMaterial(Material::Create("Particles/Blended"));
        system.WorldSpace = worldSpace;
        system.StartColor = Color::Yellow;
        system.ColorOverLifetime = Gradient{.AlphaKeys = {{0, 1}, {1, 0}}};
        // Yellow times red leaves red, and the alpha falling from 1 to 0 halves it over black by
        // the middle of the lifetime.
        system.ColorOverLifetime->Tint(Color::Red);
        system.Emit(1);
        system.GetTransform().SetPosition({2, 0, 0});
        // A particle that turned with its object would be seen edge on; the local one must still
        // be visible.
        system.GetTransform().SetEulerAngles({0, 90, 0});
        RunSeconds(0.5f);
        EXPECT_THAT(SeenAt({worldSpace ? 0 : 2, 0, 0}), LooksLike({0.5f, 0, 0}));
        EXPECT_THAT(SeenAt({worldSpace ? 2 : 0, 0, 0}), LooksLike(Color::Black));
        // Removed at once, so that its particle is not in the picture of the next round.
        DestroyNow(system.Owner());
    }
}

TEST_F(ParticlePixels, ATrailFollowsNarrowsAndExpires) {
    auto& trail = Make<TrailRenderer>();
    trail.SetSharedMaterial(Paint(Color::White));
    trail.SetStartColor(Color::Red);
    trail.SetEndColor(Color::Blue);
    trail.Time = 0.5f;
    trail.StartWidth = 2;
    for (int frame = 0; frame <= 48; ++frame) {
        trail.GetTransform().SetPosition({-3 + frame / 8.0f, 0, 0});
        RunFrames();
    }
    // The head stops at x = 3. Half red and half blue two units behind it means the trail is four
    // units long and ends at -1, which is why -1.5 is black.
    EXPECT_THAT(SeenAt({1, 0, 0}), LooksLike({0.5f, 0, 0.5f}, 0.05f));
    // Near the head the trail reaches almost 1 to either side of its line, so 0.8 is inside; at x
    // = 0 it has narrowed to less than that.
    EXPECT_GT(SeenAt({2.8f, 0.8f, 0}).r, 0.9f);
    EXPECT_THAT(SeenAt({0, 0.8f, 0}), LooksLike(Color::Black));
    EXPECT_THAT(SeenAt({-1.5f, 0, 0}), LooksLike(Color::Black));

    trail.Emitting = false;
    RunSeconds(0.55f);
    EXPECT_EQ(trail.PointCount(), 0);
}

}  // namespace
}  // namespace Platform
