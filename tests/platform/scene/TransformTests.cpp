/*
 * Checks the placement of objects in a tree: world values worked out through the ancestors,
 * changes of parent, and the notices and active flags that follow such changes. Trees come from
 * JSON through Build or from Make. Where exact results matter, a simple calculation inside the
 * test serves as the reference, and the engine's answer must equal it after each point or change
 * tried.
 */
#include <array>
#include <bit>

#include "tests/platform/scene/Probe.h"

namespace Platform {
namespace {

using testing::ElementsAre;
using TransformTest = ProbeTest;

MATCHER_P3(IsNear, x, y, z, "") {
    return Distance(arg, Vector3(x, y, z)) < 1e-4f;
}

constexpr std::string_view Arm = R"({"Position": [10, 0, 0], "Rotation": [0, 90, 0], "Scale": 2,
    "Children": [{"Name": "Elbow", "Children": [{"Name": "Hand", "Position": [0, 0, 1]}]}]})";

TEST_F(TransformTest, WorldValuesFollowEveryAncestor) {
    Transform& root = Build(Arm).GetTransform();
    Transform& hand = *root.Find("Elbow/Hand");
    // Hand's local (0, 0, 1) is doubled by the root's scale to (0, 0, 2), turned by 90 degrees
    // about y to (2, 0, 0), and moved by 10 to (12, 0, 0).
    EXPECT_THAT(hand.Position(), IsNear(12, 0, 0));
    EXPECT_THAT(hand.Forward(), IsNear(1, 0, 0));
    EXPECT_THAT(hand.InverseTransformPoint(hand.TransformPoint({1, 2, 3})), IsNear(1, 2, 3));

    const uint32_t version = hand.Version();
    const uint64_t changes = Transform::ChangeCount();
    // The scale is 2 already, so setting it again must raise neither the version nor the count of
    // changes.
    root.SetLocalScale(Vector3(2));
    EXPECT_EQ(hand.Version(), version);
    EXPECT_EQ(Transform::ChangeCount(), changes);

    // Reading the root in between must not hide either move from the hand.
    root.SetLocalPosition({0, 0, 0});
    EXPECT_THAT(root.Position(), IsNear(0, 0, 0));
    root.SetLocalPosition({0, 5, 0});
    EXPECT_THAT(hand.Position(), IsNear(2, 5, 0));
    EXPECT_NE(hand.Version(), version);
    EXPECT_GT(Transform::ChangeCount(), changes);
}

TEST_F(TransformTest, ANewParentKeepsTheWorldOrTheLocalPlacement) {
    Transform& root = Build(Arm).GetTransform();
    Transform& loose = Build(R"({"Position": [0, 0, 3], "Scale": [1, 2, -3]})").GetTransform();
    loose.SetParent(&root);
    EXPECT_THAT(loose.Position(), IsNear(0, 0, 3));
    EXPECT_THAT(loose.Forward(), IsNear(0, 0, 1));
    EXPECT_THAT(loose.WorldScale(), IsNear(1, 2, -3));
    loose.SetParent(nullptr, false);
    // Without keeping the world placement, the local one under root becomes the world one. From
    // root, (0, 0, 3) lies at (-10, 0, 3); turned back that is (-3, 0, -10), and halved by the
    // scale (-1.5, 0, -5).
    EXPECT_THAT(loose.Position(), IsNear(-1.5f, 0, -5));
    // Hand lies below root, so this would close a loop in the tree.
    EXPECT_THROW(root.SetParent(root.Find("Elbow/Hand")), InvalidOperationError);
}

TEST_F(TransformTest, PointsComeIntoAParentsSpaceWithTheBitsOfTheFullSum) {
    // Levels that stand still, unturned and unscaled, are passed over; the sign of a zero
    // and a turn by a quaternion of -1 must still come out as the whole sum gives them.
    Transform& top = Build(R"({"Position": [640, 360, 0], "Children": [{"Name": "Layer",
        "Children": [{"Name": "Turned", "Rotation": [0, 0, 90], "Scale": [2, 0, 1],
            "Children": [{"Name": "Leaf"}]}]}]})")
                         .GetTransform();
    Transform& layer = *top.Find("Layer");
    Transform& turned = *top.Find("Layer/Turned");
    // The reference result, which skips no level: from the outermost one inwards it takes off
    // position, rotation and scale. For Turned, (700.25, 12.5, 0) becomes (60.25, -347.5, 0) below
    // top, about (-347.5, -60.25, 0) when turned back, and about (-173.75, 0, 0) after the scale.
    const auto levelByLevel = [](const Transform& transform, const Vector3& world) {
        std::vector<const Transform*> chain;
        for (const Transform* level = &transform; level; level = level->Parent()) {
            chain.insert(chain.begin(), level);
        }
        Vector3 point = world;
        for (const Transform* level : chain) {
            const Vector3 moved =
                Inverse(level->LocalRotation()) * (point - level->LocalPosition());
            const Vector3& scale = level->LocalScale();
            // An axis scaled to 0, as Turned's y is, gives 0 instead of an infinity or a NaN.
            const auto divide = [](float a, float b) { return b == 0 ? 0 : a / b; };
            point = {divide(moved.x, scale.x), divide(moved.y, scale.y), divide(moved.z, scale.z)};
        }
        return point;
    };
    // Bit patterns are compared because == takes 0 and -0 for equal, and a NaN, which an infinite
    // point can lead to, for unequal to itself.
    const auto bits = [](const Vector3& v) {
        return std::array{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                          std::bit_cast<uint32_t>(v.z)};
    };
    const Vector3 points[] = {{700.25f, 12.5f, 0},
                              {640, 360, -0.0f},
                              {-0.0f, -0.0f, -0.0f},
                              {1e-30f, -3, 7},
                              {INFINITY, 1, 0}};
    for (const Transform* transform : {&top, &layer, &turned}) {
        for (const Vector3& point : points) {
            EXPECT_EQ(bits(transform->InverseTransformPoint(point)),
                      bits(levelByLevel(*transform, point)))
                << transform->Owner().Name() << " " << point.x << " " << point.z;
        }
    }
    layer.SetLocalRotation({-1, 0, 0, 0});
    EXPECT_EQ(bits(layer.InverseTransformPoint({-0.0f, 2, 0})),
              bits(levelByLevel(layer, {-0.0f, 2, 0})));
}

struct Watcher : Component {
    void OnParentChanged() override { ++ParentChanges; }
    void OnChildrenChanged() override { ++ChildChanges; }

    int ParentChanges = 0;
    int ChildChanges = 0;
};

TEST_F(TransformTest, ChangesInTheTreeReachTheComponents) {
    Watcher& parent = Make<Watcher>();
    Watcher& first = Make<Watcher>("First", &parent.GetTransform());
    Watcher& second = Make<Watcher>("Second", &parent.GetTransform());
    // An index below 0 is taken as the front, so Second comes before First.
    second.GetTransform().SetSiblingIndex(-4);
    EXPECT_THAT(parent.GetTransform().Children(),
                ElementsAre(&second.GetTransform(), &first.GetTransform()));
    DestroyNow(second.Owner());
    // Two children added, one moved and one destroyed make 4.
    EXPECT_EQ(parent.ChildChanges, 4);

    // First keeps its own parent, so its one change comes from the move above it. The new ancestor
    // is inactive, which makes First inactive too.
    parent.GetTransform().SetParent(&Build(R"({"Active": false})").GetTransform());
    EXPECT_EQ(first.ParentChanges, 1);
    EXPECT_FALSE(first.IsActiveAndEnabled());
}

TEST_F(TransformTest, TheWalkOverActiveChildrenFollowsEveryChangeOfFlagOrPlace) {
    // More children than a word has bits, so that moves carry flags across words.
    Transform& parent = Make<Watcher>().GetTransform();
    Transform& other = Make<Watcher>("Other").GetTransform();
    std::vector<Transform*> made;
    for (int i = 0; i < 140; ++i) {
        made.push_back(&Make<Watcher>(std::to_string(i), &parent).GetTransform());
    }
    // NextActiveChild(i) looks from i onwards, i included, so the walk goes on from i + 1. A
    // result that is not below the number of children ends it.
    const auto walked = [](const Transform& transform) {
        std::vector<const Transform*> active;
        for (size_t i = transform.NextActiveChild(0); i < transform.Children().size();
             i = transform.NextActiveChild(i + 1)) {
            active.push_back(transform.Children()[i]);
        }
        return active;
    };
    // The expected list, read from each child's own flag in sibling order.
    const auto flagged = [](const Transform& transform) {
        std::vector<const Transform*> active;
        for (const Transform* child : transform.Children()) {
            if (child->Owner().ActiveSelf()) {
                active.push_back(child);
            }
        }
        return active;
    };
    // Each change builds on the ones before it. The list made keeps the order of creation, not the
    // current places, and its pointers to destroyed children must not be used by later changes.
    const std::function<void()> changes[] = {
        [&] {
            for (int i = 0; i < 140; i += 3) {
                made[i]->Owner().SetActive(false);
            }
        },
        [&] { made[70]->Owner().SetActive(true); },
        [&] { made[2]->SetSiblingIndex(130); },
        [&] { made[129]->SetAsFirstSibling(); },
        [&] { made[63]->SetParent(&other); },
        [&] { made[64]->SetParent(&other); },
        [&] { DestroyNow(made[5]->Owner()); },
        [&] { made[9]->Owner().SetActive(false); },
        [&] { made[63]->SetParent(&parent); },
        [&] {
            // Takes the parent from 138 children to 118, so the flags behind the gap have to move
            // down a long way.
            for (int i = 0; i < 20; ++i) {
                DestroyNow(made[100 + i]->Owner());
            }
        },
        [&] { made[139]->Owner().SetActive(false); },
    };
    for (size_t step = 0; step < std::size(changes); ++step) {
        changes[step]();
        EXPECT_EQ(walked(parent), flagged(parent)) << "after change " << step;
        EXPECT_EQ(walked(other), flagged(other)) << "after change " << step;
        // Each child's stored index must lead back to that child, or later moves would act on the
        // wrong place.
        for (const Transform* child : parent.Children()) {
            ASSERT_EQ(&parent.Child(child->SiblingIndex()), child);
        }
    }
}

}  // namespace
}  // namespace Platform
