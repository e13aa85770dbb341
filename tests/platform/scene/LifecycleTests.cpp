/*
 * Pins down the order in which components wake, start, update and are destroyed, and what searches
 * and required components do. Probes append a word for each step to the shared Probe::Steps, and
 * TakeSteps returns the list as text and empties it, so each comparison covers what happened since
 * the last one. Most tests change the scene, run a frame or two, and compare that text.
 */
#include "platform/scene/Scenes.h"
#include "tests/platform/scene/Probe.h"

namespace Platform {
namespace {

using testing::ElementsAre;
using Lifecycle = ProbeTest;

TEST_F(Lifecycle, AFrameRunsItsPhasesInOrder) {
    const auto note = [](const char* text) { return [text] { Probe::Steps.push_back(text); }; };
    Probe& probe = Make<Probe>("A");
    // A delay of 0 does not run the task at once: it waits for the frame and comes after the
    // updates.
    probe.CallAfter(0, note("task"));
    FrameLoop::SetWorld(note("world"));
    FrameHook render(Phase::Render, note("render"));
    const FrameHook input(Phase::Input, note("input"));
    // Only marks the object: it still starts, updates and renders in the coming frame and goes at
    // its end.
    Destroy(probe.Owner());
    RunFrames();
    EXPECT_EQ(TakeSteps(),
              "A wake, A enable, input, A start, A update, task, world, A late, render, "
              "A disable, A destroy");

    // Assigning an empty hook takes the old one out of the frame.
    render = {};
    // The world callback removes itself while it is running, so the loop must cope with its
    // function being replaced during the call.
    FrameLoop::SetWorld([] { FrameLoop::SetWorld(nullptr); });
    RunFrames();
    EXPECT_EQ(TakeSteps(), "input");
    EXPECT_FALSE(FrameLoop::HasWorld());
}

TEST_F(Lifecycle, WakesAndStartsOnceHoweverOftenItIsSwitched) {
    SceneObject& root = Build(R"({"Active": false, "Children": [
        {"Name": "A", "Components": {"Probe": {}}},
        {"Name": "Off", "Components": {"Probe": {"Enabled": false}}},
        {"Name": "Never", "Active": false, "Components": {"Probe": {}}}]})");
    RunFrames();
    EXPECT_EQ(TakeSteps(), "");
    // On and off again before a frame runs: A wakes and is enabled and disabled, but does not
    // start, since starting waits for a frame. Off wakes without being enabled, and Never stays
    // asleep because its own object is inactive.
    root.SetActive(true);
    root.SetActive(false);
    RunFrames();
    EXPECT_EQ(TakeSteps(), "A wake, A enable, Off wake, A disable");
    root.SetActive(true);
    At(root, "A").SetEnabled(false);
    At(root, "A").SetEnabled(true);
    RunFrames();
    EXPECT_EQ(TakeSteps(), "A enable, A disable, A enable, A start, A update, A late");
    // Never gets no destroy step because it never woke; Off gets one without a disable, as it was
    // not enabled.
    DestroyNow(root);
    EXPECT_EQ(TakeSteps(), "A disable, A destroy, Off destroy");
}

/// Has something to do in only one of the two steps of a frame.
class Watcher : public Component {
public:
    static void Describe(FieldTable<Watcher>& /*table*/) {}

protected:
    void OnUpdate() override { Probe::Steps.push_back(Owner().Name() + " watches"); }
};

TEST_F(Lifecycle, ThoseWithNothingToDoInAStepKeepTheOthersInTheOrderEnabled) {
    RegisterTypes<Watcher>();
    Make<Probe>("A");
    Component& watcher = Make<Watcher>("W");
    Make<Probe>("B");
    RunFrames(2);
    EXPECT_EQ(TakeSteps(),
              "A wake, A enable, B wake, B enable, A start, B start, A update, W watches, "
              "B update, A late, B late, A update, W watches, B update, A late, B late");

    watcher.SetEnabled(false);
    RunFrames();
    // Enabling again puts W at the end of the order, behind B but ahead of C, which is made
    // afterwards.
    watcher.SetEnabled(true);
    Make<Probe>("C");
    RunFrames();
    EXPECT_EQ(TakeSteps(),
              "A update, B update, A late, B late, C wake, C enable, C start, A update, B update, "
              "W watches, C update, A late, B late, C late");
}

TEST_F(Lifecycle, AStepMayThrowCreateAndDestroy) {
    Probe& a = Make<Probe>("A");
    const Handle<Probe> b = Make<Probe>("B");
    Make<Probe>("C");
    RunFrames();
    a.On["update"] = [&] {
        // The handle is to the component, so object B stays and can still be found below without
        // its Probe.
        DestroyNow(b);
        DestroyNow(a.Owner());
        Make<Probe>("D");
        // Thrown after A has destroyed itself. The loop must still name A in the log and go on to
        // C; D, made during the updates, starts in this frame but has its first update later.
        throw Error("broken");
    };
    TakeSteps();
    RunFrames();
    EXPECT_EQ(TakeSteps(),
              "A update, B disable, B destroy, A disable, A destroy, D wake, D enable, C update, "
              "D start, C late, D late");
    EXPECT_THAT(Logged.Errors(), ElementsAre("Probe on \"A\": broken"));
    EXPECT_FALSE(b);
    EXPECT_EQ(SceneObject::Find("B")->GetComponent<Probe>(), nullptr);
}

TEST_F(Lifecycle, ADestroyStepMayDestroyItsParentAndDoomOthers) {
    const Handle<Probe> parent = Make<Probe>("Parent");
    const Handle<Probe> child = Make<Probe>("Child", &parent->GetTransform());
    const Handle<Probe> other = Make<Probe>("Other");
    child->On["destroy"] = [&] {
        // Destroys the parent while its child is in the middle of being destroyed, so the child
        // must not be destroyed a second time.
        DestroyNow(parent->Owner());
        // Marked during the destruction pass itself, yet it has to be gone by the end of the same
        // frame.
        Destroy(other->Owner());
    };
    Destroy(child->Owner(), 2 * FrameSeconds);
    RunFrames();
    EXPECT_TRUE(child);
    RunFrames();
    EXPECT_FALSE(child || parent || other);
    EXPECT_TRUE(Scenes::Roots().empty());
    EXPECT_TRUE(Logged.Errors().empty());
}

TEST_F(Lifecycle, SearchesSkipWhatIsInactive) {
    SceneObject& root = Build(R"({"Name": "Root", "Children": [
        {"Name": "Hidden", "Active": false, "Tag": "T", "Components": {"Probe": {}}},
        {"Name": "Panel", "Children": [{"Name": "Leaf", "Tag": "T", "Components": {"Probe": {}}}]}]})");
    Probe* leaf = &At(root, "Panel/Leaf");
    // Hidden comes first in the tree but is inactive, so the search passes over it.
    EXPECT_EQ(SceneObject::FindComponent<Probe>(), leaf);
    EXPECT_THAT(root.GetComponentsInChildren<Probe>(Inactive::Include),
                ElementsAre(&At(root, "Hidden"), leaf));
    EXPECT_EQ(SceneObject::FindWithTag("T"), &leaf->Owner());
    // A bare name matches at any depth, and a leading slash starts from the roots.
    for (const char* path : {"Leaf", "Panel/Leaf", "/Root/Panel/Leaf"}) {
        EXPECT_EQ(SceneObject::Find(path), &leaf->Owner()) << path;
    }
    // The first two lead to an inactive object, Panel is not a root, and Leaf is not a direct
    // child of Root.
    for (const char* path : {"Hidden", "Root/Hidden", "/Panel", "Root/Leaf"}) {
        EXPECT_EQ(SceneObject::Find(path), nullptr) << path;
    }
}

struct NeedsProbe : Component {
    static void Describe(FieldTable<NeedsProbe>& table) { table.Requires<Probe>(); }
};

TEST_F(Lifecycle, ARequiredComponentComesAlongOnce) {
    EXPECT_NE(Make<NeedsProbe>().GetComponent<Probe>(), nullptr);
    // NeedsProbe comes first and brings a Probe along, so the Probe entry must fill that one with
    // 3 and not add another. The copy must not gain a second one either.
    SceneObject& built = Build(R"({"Components": {"NeedsProbe": {}, "Probe": {"Number": 3}}})");
    ASSERT_EQ(Instantiate(built).GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(built.GetComponent<Probe>()->Number, 3);
}

}  // namespace
}  // namespace Platform
