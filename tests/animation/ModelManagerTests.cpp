/*
 * Checks GpuAnimationManager through what it draws, logs and answers. The fixture writes an
 * animated model and a still one as assets; a test loads them by name, spawns units and often
 * compares DrawFrame's pair of draw calls and instances. Type ids count the models that loaded,
 * from 0, while unit ids count up from 1.
 */
#include "animation/models/MeshEffectCollection.h"
#include "platform/core/Time.h"
#include "tests/animation/AnimationTest.h"

namespace QM_AnimationSystem {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

class ModelManagerTest : public AnimationTest<Tests::SceneTest> {
protected:
    // Raw is a member, so it is built before this body runs and can be written here.
    ModelManagerTest() {
        WriteModel("Walker", Raw, {{"UnitRadius", 2}});
        WriteModel("Rock");
    }

    static void SpawnMany(AnimationManager& manager, int count, int typeId = 0) {
        for (int i = 0; i < count; ++i) {
            manager.SpawnNewUnit(typeId, 0, Origin, Upright);
        }
    }

    const std::string Raw =
        WriteRawAnimation({{Slide("idle", 45, true), Slide("die", 3, false)}, {"Head", "Bare"}});
};

TEST_F(ModelManagerTest, AThousandModelsTakeOneDrawCallAPackageAndPass) {
    auto& models = Load<GpuAnimationManager>({"Walker"});
    SpawnMany(models, 1000);
    // A package holds 50 models: 1000 / 50 = 20 packages, each drawn in two passes.
    EXPECT_THAT(DrawFrame(), Pair(20 * 2, 1000 * 2));

    // Ids 950 to 1000 remain, 51 models, which spill into a second package. Hiding one brings them
    // back to 50; a mesh effect on another then splits them into 49 and 1.
    for (int id = 1; id <= 949; ++id) {
        models.RemoveUnit(id);
    }
    EXPECT_THAT(DrawFrame(), Pair(2 * 2, 51 * 2));
    models.SetVisible(975, false);
    EXPECT_THAT(DrawFrame(), Pair(1 * 2, 50 * 2));
    models.SetMeshEffect(1000, models.GetMeshEffectId("Frozen"));
    EXPECT_THAT(DrawFrame(), Pair(2 * 2, 50 * 2));
}

TEST_F(ModelManagerTest, WithoutInstancingEachModelIsDrawnByItself) {
    Platform::Graphics::SetSupportsInstancing(false);
    WriteModel("Glass", {}, {{"Transparent", true}});
    auto& models = Load<GpuAnimationManager>({"Walker", "Rock", "Glass"});
    SpawnMany(models, 3);
    SpawnMany(models, 2, 1);
    SpawnMany(models, 1, 2);
    // Walker and Rock take two passes a model and the transparent Glass takes one: 6 + 4 + 1 = 11.
    EXPECT_THAT(DrawFrame(), Pair(3 * 2 + 2 * 2 + 1, 11));
}

TEST_F(ModelManagerTest, BrokenModelsAreLoggedAndTheOthersLoad) {
    WriteModel("Cut", Raw.substr(0, Raw.size() - 1));
    // Models that fail take no type id and the repeated Walker adds none, so Walker is 0, Rock is
    // 1 and 2 does not exist.
    auto& models = Load<GpuAnimationManager>({"Cut", "Walker", "Absent", "Rock", "Walker"});

    EXPECT_THAT(Logged.Errors(), ElementsAre(HasSubstr("Cut is invalid"),
                                             "Failed to load GpuAnimation prefab at Absent"));
    EXPECT_EQ(models.GetAnimationTypeId("Cut"), -1);
    EXPECT_EQ(models.GetAnimationTypeId("Rock"), 1);
    EXPECT_EQ(models.SpawnNewUnit(2, 0, Origin, Upright), -1);
    EXPECT_EQ(models.GetUnitBoundsInfo("Walker").Radius, 2);
    // Clip id 2 is idle, and 45 frames at 30 a second last 1.5 seconds. Rock has no clips, so it
    // answers 0, and a clip played on it counts as finished.
    EXPECT_EQ(models.GetAnimationClipDuration(0, 2), 1.5f);
    EXPECT_EQ(models.GetAnimationClipDuration(1, 2), 0);

    const int rock = models.SpawnNewUnit(1, 0, Origin, Upright);
    models.PlayClip(rock, 2);
    EXPECT_TRUE(models.IsFinishPlaying(rock));
}

TEST_F(ModelManagerTest, ModelsAreDrawnWhateverIsWrongWithTheMeshEffects) {
    const std::pair<const char*, int> cases[] = {
        {"not json", 2},
        {R"({"MeshEffectList": [{"PassCount": 3, "MatList": [
             "Assets/BakedAssets/GpuAnimation/Preset/Default.mat"]}]})",
         1}};
    for (const auto& [file, passes] : cases) {
        WriteAsset(MeshEffectCollection::AssetPath, file);
        auto& models = Load<GpuAnimationManager>({"Walker"});
        SpawnMany(models, 1);
        EXPECT_THAT(DrawFrame(), Pair(passes, passes));
        // The manager goes at once, so that its model is not counted in the next case.
        Platform::DestroyNow(models.Owner());
    }
}

TEST_F(ModelManagerTest, InitStartsOverAndASecondLoadKnowsTheMeshEffects) {
    auto& models = Load<GpuAnimationManager>({"Walker"});
    SpawnMany(models, 2);
    models.RemoveUnit(1);
    models.RemoveUnit(1);
    EXPECT_EQ(models.SpawnNewUnit(0, 0, Origin, Upright), 3);
    // A weak pointer does not keep the texture alive, so expired() tells whether Init let go of
    // it.
    const std::weak_ptr<Texture> bones = models.FindTexture("Walker")->BoneTexture;

    models.Init();
    EXPECT_EQ(models.UnitCount(), 0);
    EXPECT_TRUE(bones.expired()) << "a material of the first load is still held";
    Load(models, {"Walker"});
    EXPECT_EQ(models.GetMeshEffectId("Frozen"), 1);
    EXPECT_EQ(models.SpawnNewUnit(0, 0, Origin, Upright), 1);
}

TEST_F(ModelManagerTest, TheHighestAppliedMeshEffectShows) {
    auto& models = Load<GpuAnimationManager>({"Walker"});
    const int id = models.SpawnNewUnit(0, 0, Origin, Upright);
    const auto state = [&] {
        const GpuAnimator& animator = *models.GetAnimatorInstance(id);
        return std::pair(animator.CurrentCacheVariationId, animator.CurrentVariationMask);
    };
    for (const int effect : {3, 1, -1, 99}) {
        models.ApplyMeshEffect(id, effect);
    }
    // Effect n sets bit n - 1, so 3 and 1 give 0b101, and -1 and 99 change nothing. SetMeshEffect
    // replaces the mask instead of adding to it, as 0b010 shows below.
    EXPECT_THAT(state(), Pair(3, 0b101));
    models.RemoveMeshEffect(id, 3);
    EXPECT_THAT(state(), Pair(1, 0b001));
    for (const int effect : {2, -1, 99}) {
        models.SetMeshEffect(id, effect);
    }
    EXPECT_THAT(state(), Pair(2, 0b010));
}

TEST_F(ModelManagerTest, AttachmentsFollowThePoseBetweenFrames) {
    auto& models = Load<GpuAnimationManager>({"Walker"});
    EXPECT_THAT(models.GetAttachmentNames(0), ElementsAre("Head", "Bare"));
    const int id = models.SpawnNewUnit(0, 0, Origin, Platform::FromXyzw(0, 0, 0, 0));
    // An unknown name gives the identity and no warning. The known Bare, which has no pose, gives
    // the unit's own place and a warning.
    EXPECT_EQ(models.GetAttachmentMatrix(id, "Tail"), Matrix4(1));

    models.PlayClip(id, "idle");
    // The playhead moves in UpdateUnitTransform, by the length of the latest frame, so it stands
    // at 2.5 although three such frames pass.
    RunFrames(3, 2.5f / 30);
    const Quaternion turned = Platform::Euler(0, 90, 0);
    models.UpdateUnitTransform(id, {10, 0, 0}, turned, Vector3(2));
    const Pose head = models.GetAttachmentPositionAndRotation(id, "Head");
    // The head at (2.5, 1, 0) doubles to (5, 2, 0), the quarter turn takes it to (0, 2, -5), and
    // the unit's place adds 10 to x.
    EXPECT_LT(Platform::Distance(head.Position, Vector3(10, 2, -5)), 1e-3f);
    EXPECT_NEAR(std::abs(glm::dot(head.Rotation, turned)), 1, 1e-4f);

    EXPECT_EQ(Platform::PositionOf(models.GetAttachmentMatrix(id, 1)), Vector3(10, 0, 0));
    EXPECT_THAT(Logged.Warnings(), ElementsAre("1's  clip:0 frame:2 not exists"));
}

}  // namespace
}  // namespace QM_AnimationSystem
