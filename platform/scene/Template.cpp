/*
 * Reads object trees from JSON and puts them into the scene. An address goes through the asset
 * loader registered here, which yields a template, and a copy of that is made; a description given
 * directly is built and entered itself, without a copy. The deferred form runs the same load and
 * copy later and reports through its request.
 */
#include "platform/scene/Template.h"

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneGraph.h"
#include "platform/scene/TreeReader.h"

namespace Platform {
namespace {

std::shared_ptr<Template> ReadTemplate(const AssetSource& source) {
    SceneObject& root = TreeReader::Read(Value::FromJson(source.ReadJson()), source.Name);
    auto loaded = std::make_shared<Template>(root);
    SceneGraph::Get().Templates.push_back(loaded);
    return loaded;
}

const SceneObject& LoadRoot(std::string_view address) {
    RegisterSceneTypes();
    return Assets::Load<Template>(address)->Root();
}

}  // namespace

SceneObject& InstantiateAsset(std::string_view address, Transform* parent) {
    return Instantiate(LoadRoot(address), parent);
}

Request<Handle<SceneObject>> InstantiateAsync(std::string address, Transform* parent,
                                              bool keepWorldPlacement,
                                              std::function<void(SceneObject*)> done) {
    const Request<Handle<SceneObject>> request;
    // The parent may be destroyed before this runs, so it is held by handle; `hasParent` tells
    // that case from a call made without a parent.
    Assets::Defer([=, hasParent = parent != nullptr, laterParent = Handle<Transform>(parent)] {
        try {
            Transform* under = hasParent ? &*laterParent : nullptr;
            request.Complete(Instantiate(LoadRoot(address), under, keepWorldPlacement));
        } catch (const Error& error) {
            Log::Exception(error);
            request.Complete(nullptr, error.what());
        }
        // Runs after the request is complete on either path; on failure it was completed with
        // null.
        if (done) {
            done(request.Result());
        }
    });
    return request;
}

SceneObject& InstantiateJson(const Json& description, Transform* parent, std::string_view source) {
    SceneObject* root = nullptr;
    try {
        root = &TreeReader::Read(Value::FromJson(description), "Object");
    } catch (const Error&) {
        // With no source to name, the error goes on unchanged.
        if (source.empty()) {
            throw;
        }
        Detail::RethrowAt(source);
    }
    SceneGraph::Get().Enter({&root, 1}, parent);
    return *root;
}

void RegisterSceneTypes() {
    RegisterTypes<SceneObject, Component, Transform>();
    Assets::RegisterLoader<Template>(ReadTemplate);
}

}  // namespace Platform
