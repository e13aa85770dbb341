/*
 * Tests the placing, grouping, moving and removing of props, along with the geometry beneath it:
 * sections of a mesh, convex hulls and the quadtree. The fixture writes a rock and a flag into the
 * test's own asset root, and the prop tests import or place them through one control. The hull and
 * quadtree tests need no scene and call their classes directly. Expected numbers follow from the
 * size of the pyramid that serves as the rock.
 */
#include "platform/render/MeshFile.h"
#include "terrain/props/PropPlacementControl.h"
#include "tests/terrain/TerrainTest.h"

namespace Tests {
namespace {

using GraphicUtils::AABB;
using Platform::Compose;
using Platform::Vector2;
using Platform::Vector3;
using TileSystem::PropItem;
using Outline = std::vector<Vector2>;

/// Two units wide at its foot, and two high.
Platform::MeshData Pyramid() {
    // Half the width at height h is 1 - h / 2, so at height 1 the sides stand at -0.5 and 0.5.
    Platform::MeshData mesh;
    mesh.Positions = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 2, 0}};
    mesh.Indices() = {0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0};
    return mesh;
}

class PropTest : public TerrainTest {
protected:
    PropTest() {
        WriteAsset("Assets/Rock.mesh", Platform::MeshFile::Write(Pyramid()));
        WriteAsset("Assets/Rock.prefab",
                   R"({"Components": {"MeshRenderer": {"Mesh": "Assets/Rock.mesh"}}})");
        WriteAsset("Assets/Flag.prefab", R"({"Layer": "dynamic"})");
        // Loading by address works once the files above are written, so this comes last.
        Rock.SourcePrefab = Platform::Assets::Load<Platform::Template>("Assets/Rock.prefab");
    }

    void PlaceRock(const Vector3& position) {
        Props.Place(Rock, nullptr, Vector2(0.5f),
                    Compose(position, Platform::IdentityRotation, Vector3(1)));
    }

    TileSystem::PropPlacementControl& Props = Make<TileSystem::PropPlacementControl>();
    PropItem Rock;
};

TEST_F(PropTest, AnImportSortsPropsIntoGroupsAndSkipsMissingOnes) {
    const auto pose =
        QM::TerrainData::FMatrix::From(Compose({1, 2, 3}, Platform::Euler(0, 90, 0), {2, 3, 4}));
    // The ids run through all four prefabs and then back to the first. An empty path is passed
    // over without a word, a missing file costs one warning, and the layer in its prefab sends the
    // flag to the dynamic group.
    const auto import = Props.StartTask(Props.ImportIntoEditor(
        {{"Assets/Rock.prefab", "", "Assets/None.prefab", "Assets/Flag.prefab"},
         {0, 1, 2, 3, 0},
         std::vector(5, pose),
         {},
         {}}));
    ASSERT_TRUE(RunUntil([&] { return import.IsDone(); }));

    EXPECT_EQ(Logged.Warnings(), std::vector<std::string>{"Missing prefab Assets/None.prefab"});
    EXPECT_EQ(pose.M03, 1);
    EXPECT_EQ(Props.PropInstanceGroup->ChildCount(), 2);
    ASSERT_EQ(Props.PropInstanceGroupDynamic->ChildCount(), 1);
    // The point scales to (0, 3, 4), turns to (4, 3, 0) and moves by (1, 2, 3) to (5, 5, 3), which
    // shows that scale, turn and shift survive the import in that order.
    const Platform::Transform& flag = Props.PropInstanceGroupDynamic->Child(0);
    EXPECT_TRUE(IsNear(flag.TransformPoint({0, 1, 1}), {5, 5, 3}));
}

TEST_F(PropTest, ASelectionMovesAsOneAndSurvivesARegeneration) {
    PlaceRock({2, 0, 2});
    PlaceRock({6, 0, 2});
    PlaceRock({20, 0, 20});
    auto& brush = Make<TileSystem::BrushSetting>();
    TileSystem::PropCollection& group = brush.MultiSelection;
    // The third rock has its centre just beyond 19.9, so it stays out of the group although its
    // foot reaches in.
    group.PropNodes = Props.GetAabbselection({{0, 0}, {19.9f, 19.9f}});
    group.CalculatePivot();
    group.CalPropsMatrix();
    EXPECT_EQ(group.BoundingSize, 5);

    // Scaling by 2 about the pivot at x = 4 takes the rocks from x = 2 and 6 to x = 0 and 8. The
    // tree has to be rebuilt before the old place tests empty and the new one is found.
    group.Scale = Vector3(2);
    group.Position.z = 10;
    group.UpdatePropsTransform(Props);
    Props.ReGenerateQt();
    EXPECT_FALSE(Props.CheckQuadTree({{1, 1}, {7, 3}}));
    EXPECT_TRUE(Props.GetSelectionOnPoint({8.9f, 0, 10}));

    // Three renderers afterwards mean that regenerating replaces the objects and does not add a
    // second set.
    Props.OnValidate();
    Props.CheckAndPerformRegenerate();
    EXPECT_EQ(Platform::SceneObject::FindComponents<Platform::MeshRenderer>().size(), 3u);
    brush.GetTransform().SetPosition({8, 0, 10});
    Props.RemoveSelections(brush, brush.m_selectionList);
    EXPECT_EQ(Props.Props.size(), 2u);
    Props.ResetProps();
    EXPECT_TRUE(Platform::SceneObject::FindComponents<Platform::MeshRenderer>().empty());
}

TEST_F(PropTest, ARunIsFilledWithStretchedPieces) {
    TileSystem::ModularPropCollection fence;
    fence.PropPrefabEnd.emplace().SourcePrefab = Rock.SourcePrefab;
    fence.PropPrefabMiddle = fence.PropPrefabEnd;
    // Each end piece covers one unit of the run, which leaves 5 of the 7. Two pieces of length 2
    // fit there and are stretched to 2.5, a scale of 1.25, with centres at 1 + 1.25 and 2.5
    // further on.
    fence.EndPos = {7, 0, 0};
    fence.UpdatePropsList();
    EXPECT_EQ(fence.MiddlePropPositions, (std::vector<Vector3>{{2.25f, 0, 0}, {4.75f, 0, 0}}));
    EXPECT_EQ(fence.MiddlePropZScale, 1.25f);

    // A run of no length has no direction, so the ends must fall back to no rotation.
    fence.EndPos = fence.StartPos;
    fence.UpdatePropsList();
    EXPECT_TRUE(fence.MiddlePropPositions.empty());
    EXPECT_EQ(fence.EndPropRotations[1], Platform::IdentityRotation);
}

TEST_F(PropTest, ASectionIsTheHullBetweenTwoHeights) {
    const Platform::Mesh mesh(Pyramid());
    EXPECT_EQ(Props.MeshSectionContour(mesh, 1, 1.5f, Platform::Matrix4(1)).at(0),
              (Outline{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}));
    EXPECT_TRUE(Props.MeshSectionContour(mesh, 3, 4, Platform::Matrix4(1)).empty());
}

TEST(Hull, KeepsEveryCornerWhenPointsAreInLine) {
    // Hulls run counterclockwise from the lowest point, and among equally low ones from the first
    // given, as the third case shows. Points along a side are dropped and equal points become one.
    const std::pair<Outline, Outline> cases[] = {
        {{{0, 0}, {2, 0}, {1, 0}, {3, 0}, {3, 3}, {0, 3}}, {{0, 0}, {3, 0}, {3, 3}, {0, 3}}},
        {{{0, 0}, {0, 2}, {0, 1}, {2, 2}, {1, 1}, {2, 0}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {{{2, 0}, {0, 0}, {1, 0}, {1, 2}}, {{2, 0}, {1, 2}, {0, 0}}},
        {{{1, 1}, {1, 1}}, {{1, 1}}},
        {{}, {}}};
    for (const auto& [points, hull] : cases) {
        EXPECT_EQ(GraphicUtils::Hull::ConvexHull(points), hull) << points.size();
    }
}

TEST(QuadTree, SplitsWhenFullAndIsSearchedFromTheFourthQuadrant) {
    using Element = GraphicUtils::Element<int>;
    GraphicUtils::QuadTree<int> tree({{0, 0}, {64, 64}}, 3, 5);
    int count = 0;
    for (const Vector2& center :
         {Vector2(50, 50), Vector2(10, 10), Vector2(32, 32), Vector2(50, 10)}) {
        EXPECT_FALSE(tree.IsPartitioned());
        tree.AddNode(std::make_shared<Element>(Element{AABB(center, 2, 2), count++}));
    }
    std::vector<int> order;
    // The element at (32, 32) straddles the dividing lines, so it stays with the root and comes
    // first. Then follow the lower right, lower left and upper right quarters.
    for (const auto& element : tree.GetAllAABBIntersects(tree.Span)) {
        order.push_back(element->Value);
    }
    EXPECT_EQ(order, (std::vector{2, 3, 1, 0}));
    // The box around (10, 10) ends at x = 11. Touching there is no intersection, yet a point on
    // that edge counts as contained.
    EXPECT_FALSE(tree.CheckAABBIntersect({{11, 9}, {12, 11}}));

    const auto onEdge = tree.GetNodeContains({11, 10});
    tree.RemoveNode(onEdge);
    EXPECT_FALSE(tree.GetNodeContains({11, 10}));
    EXPECT_THROW(tree.RemoveNode(onEdge), Platform::InvalidOperationError);
}

}  // namespace
}  // namespace Tests
