/*
 * Turns small JSON files into live objects and checks how their references resolve, when
 * components wake, and what is left after a load fails. The tests write assets, build or copy
 * objects from them, then compare Probe fields or the shared list of steps that the probes record.
 * TakeSteps empties that list, so each call shows only what came since the last one. Asynchronous
 * copies and Scenes::Load need RunFrames before they finish.
 */
#include "platform/scene/SceneGraph.h"
#include "platform/scene/Scenes.h"
#include "tests/platform/scene/Probe.h"

namespace Platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class Loading : public ProbeTest {
protected:
    Loading() {
        WriteAsset("Assets/Notes.txt", "notes");
        // The root has no name here, so it is called Button after the file. Peer, the link and the
        // event all lead to the same child, Caption, each in its own notation.
        WriteAsset("Assets/Button.json", R"({
            "Components": {"Probe": {"Number": 1, "Peer": "Caption", "Notes": "Assets/Notes.txt",
                                     "Links": [{"To": "#Caption"}], "Fired": "Caption:Probe.Add"}},
            "Children": [{"Name": "Caption", "Components": {"Probe": {"Number": 2, "Tint": "#FF0000"}}}]})");
    }
};

TEST_F(Loading, NestedTemplatesTakeOverridesAndKeepTheirOwnReferences) {
    SceneObject& menu = Build(R"({"Children": [
        {"Name": "Ok", "Template": "Assets/Button.json", "Layer": "UI",
         "Components": {"Probe": {"Number": 10}, "Probe#2": {"Peer": "/Button/Caption"}},
         "Overrides": {"Caption": {"Components": {"Probe": {"Number": 20}}}}},
        {"Template": "Assets/Button.json"}]})");
    Probe& ok = At(menu, "Ok");
    EXPECT_EQ(ok.Number, 10);
    EXPECT_EQ(ok.Owner().Layer(), Layers::Ui);
    // Caption has 2 in the template and 20 from the override. The wake already sees 20, so
    // overrides and references must be in place before Ok wakes.
    EXPECT_EQ(ok.PeerNumberAtWake, 20);
    EXPECT_EQ(ok.Peer->Tint, Color::Red);
    EXPECT_EQ(ok.Links.at(0).To, &ok.Peer->Owner());
    EXPECT_EQ(ok.Owner().GetComponents<Probe>().at(1)->Peer, &At(menu, "Button/Caption"));
    EXPECT_EQ(ok.Notes, At(menu, "Button").Notes);

    ok.Fired(5);
    EXPECT_EQ(At(menu, "Ok/Caption").Number, 25);
    EXPECT_EQ(At(menu, "Button/Caption").Number, 2);
}

TEST_F(Loading, ACopyRemapsInnerReferencesAndKeepsOuterOnes) {
    // The path .. leads out of Row, so a copy of Row must keep pointing to Root, while . is Row
    // itself and must become the copy.
    SceneObject& root = Build(R"({"Name": "Root", "Components": {"Probe": {}}, "Children": [
        {"Name": "Row", "Position": [1, 2, 3], "Components": {"Probe": {
            "Peer": "..", "Links": [{"To": "."}],
            "Fired": [{"Target": "..:Probe", "Method": "Add", "Argument": 4},
                      {"Target": ".", "Method": "SetActive", "Argument": false}]}}}]})");
    Probe& row = At(root, "Row");
    row.Fired.Add([](int) { ADD_FAILURE() << "a listener added by code was copied"; });

    Probe& copy = Instantiate(row, &root.GetTransform());
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy.Peer, row.Peer);
    EXPECT_EQ(copy.Links.at(0).To, &copy.Owner());
    // The stored argument 4 wins over the 1 passed here: Root goes from 0 to 4. The stored false
    // switches off the copy, not row.
    copy.Fired(1);
    EXPECT_EQ(At(root, ".").Number, 4);
    EXPECT_FALSE(copy.Owner().ActiveSelf());
    EXPECT_TRUE(row.Owner().ActiveSelf());
}

TEST_F(Loading, ATemplateInAFieldSleepsOutsideTheScene) {
    const Handle<Probe> button =
        At(Build(R"({"Name": "A", "Components": {"Probe": {"Peer": "Assets/Button.json"}}})"), ".")
            .Peer;
    EXPECT_EQ(TakeSteps(), "A wake, A enable");
    EXPECT_EQ(SceneObject::FindComponents<Probe>(Inactive::Include).size(), 1u);

    Transform& parent = Build(R"({"Position": [5, 0, 0]})").GetTransform();
    // The position is in world space, so 6 below a parent at 5 leaves a local 1. Button both wakes
    // and is enabled before Caption wakes.
    SceneObject& copy = Instantiate(button->Owner(), {6, 0, 0}, IdentityRotation, &parent);
    EXPECT_EQ(TakeSteps(), "Button wake, Button enable, Caption wake, Caption enable");
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(1, 0, 0));
}

TEST_F(Loading, AMalformedTemplateNamesFileObjectAndFieldAndLeavesNothing) {
    // Each pair holds the content of Bad.json and a part of the message it must cause. A child is
    // reported as Bad/A even though its Name comes after the field that is refused.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Children": [)", "line 1"},
        {R"([])", "found a list"},
        {R"({"Colour": 1})", "\"Bad\": Colour"},
        {R"({"Layer": "sky"})", "Layer: there is no layer \"sky\""},
        {R"({"Children": [7]})", "\"Bad\": Children"},
        {R"({"Children": [{"Position": [1, 2], "Name": "A"}]})", "\"Bad/A\": Position"},
        {R"({"Components": {"Prob": {}}})", "no component class \"Prob\""},
        {R"({"Components": {"SceneObject": {}}})", "cannot be added"},
        {R"({"Components": {"Probe": {"Number": "x"}}})", "\"Bad\": Probe: Number"},
        {R"({"Components": {"Probe": {"Links": [{"To": "X"}]}}})",
         "Links[0]: To: there is no object"},
        {R"({"Components": {"Probe": {"Peer": ".:Transform"}}})", "Peer: expected a Probe"},
        {R"({"Components": {"Probe": {"Notes": "Assets/No.txt"}}})", "Notes: There is no asset"},
        {R"({"Components": {"Probe": {"Fired": ".:Probe.Ad"}}})", "Fired: Probe has no member"},
        {R"({"Overrides": {"X": {}}})", "Overrides: there is no object \"X\""},
        {R"({"Children": [{"Template": "Assets/Bad.json"}]})", "refers to itself"},
    };
    for (const auto& [json, complaint] : cases) {
        // The same path is rewritten for each case, so a failed load must not be remembered, or
        // the next case would meet the old message.
        WriteAsset("Assets/Bad.json", json);
        EXPECT_THAT([] { InstantiateAsset("Assets/Bad.json"); },
                    ThrowsMessage<FormatError>(
                        AllOf(testing::StartsWith("Assets/Bad.json"), HasSubstr(complaint))));
        EXPECT_TRUE(Scenes::Roots().empty() && SceneGraph::Get().DormantRoots.empty()) << json;
    }
    EXPECT_EQ(TakeSteps(), "");
}

TEST_F(Loading, AnAsynchronousCopyFailsWhenItsParentIsGone) {
    SceneObject& parent = SceneObject::Create("Parent");
    const auto orphan = InstantiateAsync("Assets/Button.json", &parent.GetTransform());
    const auto loose = InstantiateAsync("Assets/Button.json");
    // Both requests are still pending. The one whose parent goes must fail and not put its copy at
    // the top level, which leaves one root.
    DestroyNow(parent);
    EXPECT_FALSE(loose.IsDone());
    RunFrames();
    EXPECT_TRUE(orphan.IsDone() && !orphan.Succeeded());
    EXPECT_THAT(Scenes::Roots(), ElementsAre(&loose.Result()->GetTransform()));
}

TEST_F(Loading, ASceneReplacesAllButKeptObjectsAtTheFramesEnd) {
    WriteAsset("Assets/Scenes/Next.json", R"({"Objects": [
        {"Name": "A", "Components": {"Probe": {"Peer": "/B"}}},
        {"Name": "B", "Components": {"Probe": {"Number": 6}}}]})");
    Make<Probe>("Old");
    const Handle<SceneObject> kept = SceneObject::Create("Kept");
    kept->KeepAcrossScenes();
    Scenes::Loaded().Add(
        [](const std::string& name, SceneLoadMode) { Probe::Steps.push_back(name); });
    RunFrames();
    TakeSteps();

    const auto load = Scenes::Load("Next");
    RunFrames();
    // Old still gets its updates in the frame of the load and is gone before A wakes. A and B
    // arrive at the frame's end, so no start of theirs is listed.
    EXPECT_EQ(TakeSteps(),
              "Old update, Old late, Old disable, Old destroy, A wake, A enable, B wake, B enable, "
              "Next");
    EXPECT_TRUE(load.Succeeded() && kept);
    EXPECT_EQ(Scenes::ActiveName(), "Next");
    // B wakes after A, yet A already saw B's 6: the fields of both are set before the first wake.
    EXPECT_EQ(At(*SceneObject::Find("/A"), ".").PeerNumberAtWake, 6);

    Scenes::LoadNow("Next", SceneLoadMode::Additive);
    // Kept, A and B from the first load, and a second A and B make 5.
    EXPECT_EQ(Scenes::Roots().size(), 5u);
}

TEST_F(Loading, ABadSceneChangesNothing) {
    WriteAsset("Assets/Scenes/Bad.json", R"({"Objects": [{"Name": "A", "Active": 1}]})");
    const Handle<SceneObject> old = SceneObject::Create("Old");
    const auto bad = Scenes::Load("Bad");
    Scenes::Load("Missing");
    RunFrames();
    EXPECT_TRUE(old && bad.IsDone() && !bad.Succeeded());
    // Neither load throws to its caller; the errors are logged in the order of the requests, and
    // Old stays.
    EXPECT_THAT(Logged.Errors(), ElementsAre(HasSubstr("Assets/Scenes/Bad.json: \"/A\": Active"),
                                             HasSubstr("Assets/Scenes/Missing.json")));
}

}  // namespace
}  // namespace Platform
