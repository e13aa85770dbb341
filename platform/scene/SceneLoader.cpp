/*
 * Reads scene files and swaps their contents into the running scene. Queue only records a request;
 * LoadQueued carries it out later, while LoadNow loads inside the call. Either way the file
 * becomes a dormant tree under a temporary holder, unkept objects are destroyed in Single mode,
 * the holder's children enter as roots, and Loaded is raised last.
 */
#include "platform/scene/SceneLoader.h"

#include <fmt/format.h>

#include "platform/assets/Assets.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/TreeReader.h"

namespace Platform {
namespace {

/// A dormant object whose children are the scene's roots.
SceneObject& ReadScene(const std::string& name) {
    // "Menu" becomes "Assets/Scenes/Menu.json"; a full address is used as it is.
    const std::string address =
        name.starts_with("Assets/") ? name : fmt::format("Assets/Scenes/{}.json", name);
    const Value file = Value::FromJson(ParseJson(Assets::ReadBytes(address), address));
    try {
        const Value* objects = file.Find("Objects");
        if (!objects || file.AsRecord().size() != 1) {
            throw FormatError("a scene is a record whose one member is \"Objects\"");
        }
        // The reader takes one object, so the scene's list is wrapped as the children of a
        // nameless one.
        return TreeReader::Read(Value(Value::Record{{"Children", *objects}}), "");
    } catch (const Error&) {
        Detail::RethrowAt(address);
    }
}

}  // namespace

SceneLoader& SceneLoader::Get() {
    static SceneLoader loader;
    return loader;
}

Request<bool> SceneLoader::Queue(std::string name, SceneLoadMode mode) {
    m_queue.push_back({std::move(name), mode, {}});
    return m_queue.back().Outcome;
}

void SceneLoader::Load(std::string name, SceneLoadMode mode) {
    // Read before anything is destroyed: a bad file then costs nothing, and shared assets stay.
    SceneObject& holder = ReadScene(name);
    if (mode == SceneLoadMode::Single) {
        SceneGraph::Get().DestroyUnkept();
        // "Assets/Levels/Cave.json" gives the active name "Cave".
        ActiveName = name.starts_with("Assets/") ? Files::Path(name).stem().string() : name;
    }
    std::vector<SceneObject*> roots;
    for (const Transform* root : holder.GetTransform().Children()) {
        // Enter unlinks each root from the holder, so the children are copied out before their
        // list changes.
        roots.push_back(&root->Owner());
    }
    SceneGraph::Get().Enter(roots, nullptr);
    DestroyNow(holder);
    Loaded.Invoke(name, mode);
}

void SceneLoader::LoadQueued() {
    // The queue is emptied first, so a load requested by component code during this loop does not
    // disturb the walk.
    for (const Queued& queued : std::exchange(m_queue, {})) {
        try {
            Load(queued.Name, queued.Mode);
            queued.Outcome.Complete(true);
        } catch (const std::exception& error) {
            Log::Exception(error);
            // A failure completes its own request with the message, and the loads behind it still
            // run.
            queued.Outcome.Complete(false, error.what());
        }
    }
}

Request<bool> Scenes::Load(std::string name, SceneLoadMode mode) {
    return SceneLoader::Get().Queue(std::move(name), mode);
}

void Scenes::LoadNow(std::string_view name, SceneLoadMode mode) {
    SceneLoader::Get().Load(std::string(name), mode);
}

const std::string& Scenes::ActiveName() {
    return SceneLoader::Get().ActiveName;
}

Event<const std::string&, SceneLoadMode>& Scenes::Loaded() {
    return SceneLoader::Get().Loaded;
}

const std::vector<Transform*>& Scenes::Roots() {
    return SceneGraph::Get().Roots;
}

}  // namespace Platform
