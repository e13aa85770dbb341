/*
 * Gives the scene tests a component that templates can fill and that writes the steps of its life
 * into one static list. ProbeTest registers the class so that JSON can name it, and clears the
 * list because a static outlives the fixture of the test before.
 */
#pragma once

#include <gmock/gmock.h>

#include "platform/core/Event.h"
#include "tests/support/SceneTest.h"

namespace Platform {

struct Link {
    static void Describe(FieldTable<Link>& table) { table.Field("To", &Link::To); }

    Handle<SceneObject> To;
};

/// Records its steps as "<object> <step>", and does what a test tells it to in them.
class Probe : public Component {
public:
    static void Describe(FieldTable<Probe>& table) {
        table.Field("Number", &Probe::Number)
            .Field("Tint", &Probe::Tint)
            .Field("Peer", &Probe::Peer)
            .Field("Links", &Probe::Links)
            .Field("Notes", &Probe::Notes)
            .Field("Fired", &Probe::Fired)
            .Method("Add", [](Probe& self, int amount) { self.Number += amount; });
    }

    static inline std::vector<std::string> Steps;

    int Number = 0;
    // Peer's Number as it was during OnWake, or 0 without a peer. It is not in the table above, so
    // templates cannot set it.
    int PeerNumberAtWake = 0;
    Color Tint;
    Handle<Probe> Peer;
    std::vector<Link> Links;
    std::shared_ptr<TextAsset> Notes;
    Event<int> Fired;
    std::map<std::string, std::function<void()>> On;

protected:
    void OnWake() override {
        PeerNumberAtWake = Peer ? Peer->Number : 0;
        Note("wake");
    }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const std::string& step) {
        Steps.push_back(Owner().Name() + ' ' + step);
        // Looking first keeps On[step] from inserting an empty function, which would throw when
        // called.
        if (On.contains(step)) {
            On[step]();
        }
    }
};

class ProbeTest : public Tests::SceneTest {
protected:
    ProbeTest() {
        RegisterTypes<Probe>();
        Probe::Steps.clear();
    }

    /// The steps since the last call, joined by commas.
    static std::string TakeSteps() {
        return fmt::format("{}", fmt::join(std::exchange(Probe::Steps, {}), ", "));
    }

    // The path . gives root itself. Where an object has several probes, this returns the first.
    static Probe& At(const SceneObject& root, std::string_view path) {
        return *Handle(root.GetTransform().Find(path))->GetComponent<Probe>();
    }
};

}  // namespace Platform
