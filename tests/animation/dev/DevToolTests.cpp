/*
 * Runs the animation experiments in small scenes built by hand and checks them by the pixels they
 * leave, the transforms they move or the points they compute. The shared fixture registers the
 * component types, builds a tiny clip and a squad manager, and feeds input one frame at a time. A
 * test sets up its components, steps frames with chosen time steps and then looks at the result.
 * Since the fixture rejects logged errors at the end, a call that only has to be harmless needs no
 * expectation of its own.
 */
#include "animation/dev/AnimTest.h"
#include "animation/dev/CameraDrag.h"
#include "animation/dev/CpuSkinningTest.h"
#include "animation/dev/DevTypes.h"
#include "animation/dev/GPU_AnimationManager.h"
#include "animation/dev/GpuTexSkinning.h"
#include "animation/dev/QuadShaderTest.h"
#include "animation/dev/SimpleRotation.h"
#include "animation/dev/Singleton.h"
#include "animation/dev/SplineManager.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "tests/animation/AnimationTest.h"

namespace QM_AnimationSystem {
namespace {

namespace Input = Platform::Input;
using Platform::Distance;
using Platform::TouchEvent;
using Platform::TouchPhase;
using Tests::LooksLike;

class DevToolTest : public AnimationTest<Tests::PixelTest> {
protected:
    DevToolTest() { RegisterDevTypes(); }

    // The log is checked before the base class takes the scene down, so only errors from the test
    // itself count. The input reset keeps a button or finger that a test left down from reaching
    // the next one.
    void TearDown() override {
        EXPECT_THAT(Logged.Errors(), testing::IsEmpty());
        Input::Reset();
        AnimationTest::TearDown();
    }

    /// One bone, which stands 1 higher in every frame but the first.
    static std::shared_ptr<AnimationData> Hop(int frames) {
        // The list is filled with the raised pose and frame 0 is then put back to the identity, so
        // frames must be at least 1. Hop(4) gives one resting frame and three raised ones.
        std::vector<std::vector<Matrix4>> matrices(frames, {Shift(0, 1)});
        matrices[0] = {Matrix4(1)};
        const auto animation = std::make_shared<AnimationData>();
        animation->SetData({"hop", false}, 1, frames, matrices);
        return animation;
    }

    static GPU_Animation::GPU_AnimationManager& MakeSquads() {
        Platform::SceneObject& object = Platform::SceneObject::Create("Squads");
        // The object sleeps while the lists are filled. Whatever the manager does on activation
        // therefore finds its mesh, material and clip in place.
        object.SetActive(false);
        auto& squads = object.AddComponent<GPU_Animation::GPU_AnimationManager>();
        squads.SourceMeshes = {Mesh::Quad()};
        squads.Materials = {Material::Create("Unlit/SkinnedMeshUnlit")};
        squads.Animations = {Hop(2)};
        object.SetActive(true);
        return squads;
    }

    // Queues the whole list before the one BeginFrame, so its events arrive together; steps that
    // must be seen in succession, such as press and release, need a call each. An empty list runs
    // on without new input.
    static void Send(std::initializer_list<Platform::InputEvent> events) {
        for (const Platform::InputEvent& event : events) {
            Input::Queue(event);
        }
        Input::BeginFrame();
        RunFrames();
    }
};

TEST_F(DevToolTest, SkinningExperimentsPoseEachCopyAtItsOwnTime) {
    const auto place = [](float x, float y, Platform::Transform* parent) -> Platform::Transform& {
        Platform::Transform& transform =
            Platform::SceneObject::Create("Place", parent).GetTransform();
        transform.SetPosition({x, y, 0});
        return transform;
    };
    auto& byArray = Make<CpuSkinningTest>();
    byArray.Transforms = {place(-2, 1, nullptr), place(2, 1, nullptr)};
    auto& byTexture = Make<GpuTexSkinning>();
    for (const float x : {-2, 0, 2}) {
        place(x, -3, &byTexture.GetTransform());
    }
    for (SkinningExperiment* experiment :
         std::initializer_list<SkinningExperiment*>{&byArray, &byTexture}) {
        experiment->SourceMesh = Mesh::Quad();
        // Shorter than the thirty frames that they step through.
        experiment->Animation = Hop(4);
    }
    RunFrames(1, 0.001f);

    // The first copies still stand in the resting pose at their own places. The last ones are
    // already a unit higher, (2, 1) being drawn at (2, 2) and (2, -3) at (2, -2), which shows that
    // the copies do not share one frame.
    for (const Vector3& point : {Vector3(-2, 1, 0), {2, 2, 0}, {-2, -3, 0}, {2, -2, 0}}) {
        EXPECT_THAT(SeenAt(point), LooksLike(Color::White)) << point.x << ", " << point.y;
    }
    EXPECT_THAT(SeenAt(Origin), LooksLike(Color::Black));
    // By now the second copy has come round to the resting pose and covers its own place again.
    RunFrames(2, 0.25f);
    EXPECT_THAT(SeenAt({2, 1, 0}), LooksLike(Color::White));
}

TEST_F(DevToolTest, SquadsFillUpReuseSlotsAndIgnoreRemovedIds) {
    auto& squads = MakeSquads();
    // MakeSquads fills only index 0, so type 1 is refused with -1 and uses up no id: the next unit
    // still gets 0.
    EXPECT_EQ(squads.SpawnNewUnit(1, 0, Origin, Upright), -1);
    for (int i = 0; i < 6; ++i) {
        // The units stand at x = -3, -1.75, -0.5, 0.75, 2 and 3.25; ids 4 and 5 are the last two,
        // which the pixel checks below look for.
        EXPECT_EQ(squads.SpawnNewUnit(0, 0, Vector3(i * 1.25f - 3, 0, 0), Upright), i);
    }
    RunSeconds(0.25f);
    squads.RemoveUnit(0);
    squads.RemoveUnit(4);
    squads.SpawnNewUnit(0, 0, {0, -3, 0}, Upright);
    // Id 0 is already removed, so this must move nothing, not even the new unit that was spawned
    // after the removal.
    squads.UpdateUnitTransform(0, {0, 3, 0}, Upright);
    RunFrames(1, 0);

    EXPECT_EQ(squads.GetTransform().ChildCount(), 2);
    // The count covers the ids handed out, 6 + 1, and does not drop with the two removals.
    EXPECT_EQ(squads.unitCount(), 7);
    EXPECT_THAT(SeenAt({0, -3, 0}), LooksLike(Color::White));
    EXPECT_THAT(SeenAt({3.25f, 1, 0}), LooksLike(Color::White));
    EXPECT_THAT(SeenAt({2, 1, 0}), LooksLike(Color::Black));

    // No picture is checked from here on, so the camera is off for the thousand or so frames that
    // follow. A child left without units goes somewhere between 990 and 1010 frames after the
    // removal, not at once.
    Eye->SetEnabled(false);
    squads.RemoveUnit(5);
    RunFrames(990);
    EXPECT_EQ(squads.GetTransform().ChildCount(), 2);
    RunFrames(20);
    EXPECT_EQ(squads.GetTransform().ChildCount(), 1);
    squads.PlayClip(5, 0);
}

TEST_F(DevToolTest, AClickSpawnsOneBeamOfEachListedName) {
    WriteBeam("A", R"({"Shader": "Effect/Beam"})");
    WriteBeam("B", R"({"Shader": "Effect/Beam", "Keywords": ["RAY"]})");
    Make<Platform::BoxCollider>();
    Make<AnimTest>().PrefabNames = {"A", "B"};
    auto& beams = Make<LineAnimationManager>();
    ASSERT_TRUE(RunUntil([&] { return beams.HasFinishedLoading(); }));

    Send({Platform::MouseMoveEvent{{32, 32}}, Platform::MouseButtonEvent{.Down = true}});
    Send({Platform::MouseButtonEvent{.Down = false}});
    Send({});
    ASSERT_EQ(beams.UnitCount(), 2);
    // A root at z = -0.5 lies on the near face of a unit box around the origin, where the click
    // meets the collider.
    EXPECT_NEAR(beams.GetAnimatorInstance(2)->RootPosition().z, -0.5f, 1e-3f);
    EXPECT_FALSE(beams.IsFinishPlaying(2));
}

TEST_F(DevToolTest, TheRigZoomsWithAPinchAndPansAgainstADrag) {
    auto& rig = Make<CameraDrag>();
    Eye->Orthographic = false;
    Eye->GetTransform().SetParent(&rig.GetTransform());
    rig.GetTransform().SetEulerAngles({45, 0, 0});
    Send({TouchEvent{0, TouchPhase::Began, {32, 32}}});
    Send({TouchEvent{0, TouchPhase::Moved, {42, 32}}});
    EXPECT_LT(rig.GetTransform().Position().x, -1);

    Send({TouchEvent{1, TouchPhase::Began, {42, 40}}});
    // The fingers go from 8 to 28 pixels apart. The zoom shows in the camera's local z, whereas
    // the drag above moved the rig itself.
    Send({TouchEvent{1, TouchPhase::Moved, {42, 60}}});
    EXPECT_NEAR(Eye->GetTransform().LocalPosition().z, -43, 1e-3f);
}

TEST_F(DevToolTest, InstancedQuadsDifferAndRotationKeepsItsAxis) {
    auto& quads = Make<QuadShaderTest>();
    quads.testMat = Material::Create("Unlit/InstancedQuad");
    quads.testMat->EnableInstancing = true;
    Platform::Transform& spinner = Make<SimpleRotation>().GetTransform();
    spinner.SetEulerAngles({0, 90, 0});
    // Four frames of 0.25 make one second, in which z turns by 10 degrees while y keeps its 90.
    RunFrames(4, 0.25f);

    EXPECT_GT(std::abs(SeenAt({0.5f, 0.5f, 0}).r - SeenAt({-2.5f, 0.5f, 0}).r), 0.1f);
    EXPECT_LT(Distance(spinner.EulerAngles(), Vector3(0, 90, 10)), 0.01f);
}

TEST_F(DevToolTest, AClosedSplineIsWalkedByLength) {
    auto& spline = *Build(R"({"Components": {"SplineManager": {"Close": true, "ControlPts": [
        {"WorldPosition": [0, 0, 0]}, {"WorldPosition": [3, 0, 0]}, {"WorldPosition": [3, 4, 0]}
    ]}}})")
                        .GetComponent<SplineManager>();
    // The sides measure 3, 4 and, for the closing one, 5. Five units along is 2 up the second
    // side, (3, 2); 9.5 units along is the middle of the closing side, (1.5, 2).
    EXPECT_NEAR(spline.Length(), 12, 1e-4f);
    EXPECT_LT(Distance(spline.GetPointAt(5 / 12.0f), Vector3(3, 2, 0)), 1e-3f);
    EXPECT_LT(Distance(spline.GetPointAt(9.5f / 12), Vector3(1.5f, 2, 0)), 1e-3f);

    auto& copy = Platform::Instantiate(spline);
    auto& empty = Make<SplineManager>();
    EXPECT_EQ(empty.GetPointAt(0.5f), Origin);
    // Handing a point to another curve takes it out of the copy's list. The original keeps its own
    // points, so instantiating must not share them.
    copy.ControlPts[1]->SetCurve(&empty);
    EXPECT_EQ(copy.ControlPts.size(), 2);
    EXPECT_EQ(spline.ControlPts[1]->Curve(), &spline);
    EXPECT_EQ(empty.GetPointAt(0.5f), Vector3(3, 0, 0));
}

TEST_F(DevToolTest, HandlesBendASegmentAndCurvesTakeManyPoints) {
    auto& spline = Make<SplineManager>();
    spline.GetTransform().SetPosition({2, 0, 0});
    SplinePoint& from = spline.AddPointAt(Origin);
    SplinePoint& to = spline.AddPointAt({4, 0, 0});
    from.SetGlobalHandle2({2, 4, 0});
    // Handles are stored relative to the spline, which stands at (2, 0, 0): the global (2, 4, 0)
    // becomes (0, 4, 0), and the opposite handle mirrors it.
    EXPECT_EQ(from.Handle1(), Vector3(0, -4, 0));
    // One handle makes the segment quadratic: a quarter of (0, 0), half of (2, 4) and a quarter of
    // (4, 0) give (2, 2). With the second handle below it is cubic, 3/8 + 3/8 of (2, 4) and 1/8 of
    // (4, 0), giving (2, 3).
    EXPECT_EQ(SplineManager::GetPoint(from, to, 0.5f), Vector3(2, 2, 0));

    to.HandleStyle = SplinePoint::HandleType::None;
    to.SetHandle1({0, 4, 0});
    EXPECT_EQ(to.HandleStyle, SplinePoint::HandleType::Broken);
    EXPECT_EQ(SplineManager::GetPoint(from, to, 0.5f), Vector3(2, 3, 0));

    std::vector<Vector3> row;
    for (int x = 0; x <= 40; ++x) {
        row.emplace_back(x, 1, 0);
    }
    // Evenly spaced points keep x linear, so a quarter of the way to 40 is 10. Binomial weights
    // for this many points outgrow 32-bit integers: 40 over 20 is about 1.4e11.
    EXPECT_LT(Distance(SplineManager::GetPoint(0.25f, row), Vector3(10, 1, 0)), 1e-3f);
}

TEST_F(DevToolTest, WhatTheCoarseSharesLeaveOverLiesOnTheClosingSegment) {
    auto& spline = Make<SplineManager>();
    SplinePoint& from = spline.AddPointAt(Origin);
    spline.AddPointAt({4, 0, 0});
    // Broken comes before the handle is set, so that no mirrored handle bends the closing segment,
    // which has to stay straight on y = 0.
    from.HandleStyle = SplinePoint::HandleType::Broken;
    from.SetHandle2({2, 4, 0});
    spline.SetClose(true);

    // The bend, sampled ten times, measures shorter than the length does with twenty.
    const Vector3 late = spline.GetPointAt(0.9999f);
    EXPECT_EQ(late.y, 0);
    // The closing segment runs from x = 4 back to 0, so a slightly negative x lies just past its
    // end: the remainder is carried on along the line, not clamped.
    EXPECT_LT(late.x, 0);
    EXPECT_GT(late.x, -0.1f);
}

struct Lonely : Singleton<Lonely> {};

TEST_F(DevToolTest, ASingletonIsMadeOnce) {
    Lonely& lonely = Lonely::Instance();
    EXPECT_EQ(&Lonely::Instance(), &lonely);
    EXPECT_EQ(lonely.Owner().Name(), "(singleton) Lonely");
    Platform::DestroyNow(lonely);
    // Asked of the type, since the instance no longer exists at this point.
    EXPECT_TRUE(Lonely::IsDestroy());
}

}  // namespace
}  // namespace QM_AnimationSystem
