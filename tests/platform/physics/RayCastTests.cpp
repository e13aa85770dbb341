#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "tests/support/SceneTest.h"

namespace Platform {
namespace {

class RayCastTest : public Tests::SceneTest {
protected:
    /// A unit square about its origin that rises by 1 towards +z.
    static MeshCollider& Ramp(Transform* parent = nullptr) {
        MeshCollider& collider = Make<MeshCollider>("Ramp", parent);
        collider.SetSharedMesh(std::make_shared<Mesh>(MeshData{
            .Positions = {{-0.5f, 0, -0.5f}, {-0.5f, 1, 0.5f}, {0.5f, 1, 0.5f}, {0.5f, 0, -0.5f}},
            .SubMeshes = {{0, 1, 2, 0, 2, 3}}}));
        return collider;
    }

    static Ray Down(float x, float z) { return {{x, 10, z}, Direction::Down}; }
};

TEST_F(RayCastTest, CollidersFollowTurnAndScaleAtOnce) {
    Transform& group = SceneObject::Create("Group").GetTransform();
    Transform& ramp = Ramp(&group).GetTransform();
    EXPECT_NEAR(CastRay(Down(0.25f, 0)).value().Point.y, 0.5f, 1e-4);

    ramp.SetLocalEulerAngles({0, 90, 0});
    group.SetLocalScale({1, 2, 1});
    const RayHit hit = CastRay(Down(0.25f, 0)).value();
    EXPECT_NEAR(hit.Distance, 8.5f, 1e-4);
    EXPECT_LT(Distance(hit.Normal, Normalized(Vector3(-2, 1, 0))), 1e-4);
}

TEST_F(RayCastTest, FindsTheNearestThatMaskRangeAndFacingAllow) {
    MeshCollider& ground = Ramp();
    ground.Owner().SetLayer(Layers::Terrain);
    BoxCollider& box = Make<BoxCollider>();
    box.SetCenter({0, 3, 0});

    EXPECT_EQ(CastRay(Down(0, 0)).value().Target, &box);
    EXPECT_EQ(CastRay(Down(0, 0)).value().Normal, Direction::Up);
    EXPECT_EQ(CastRay(Down(0, 0), 20, Layers::MaskOf(Layers::Terrain)).value().Target, &ground);
    EXPECT_FALSE(CastRay(Down(0, 0), 6));
    DestroyNow(box);
    EXPECT_FALSE(CastRay({{0, -1, 0}, Direction::Up}));
    ground.SetSharedMesh(nullptr);
    EXPECT_FALSE(CastRay(Down(0, 0)));
}

TEST_F(RayCastTest, NoRaySlipsBetweenTurnedTiles) {
    for (int i = 0; i < 64; ++i) {
        Transform& tile = Ramp().GetTransform();
        tile.SetLocalPosition({i % 8 + 0.5f, 0, i / 8 + 0.5f});
        tile.SetLocalEulerAngles({0, 90 * (i % 4), 0});
    }
    for (int i = 0; i < 17 * 17; ++i) {
        EXPECT_TRUE(CastRay(Down(i % 17 / 2.0f, i / 17 / 2.0f))) << i;
    }
}

}  // namespace
}  // namespace Platform
