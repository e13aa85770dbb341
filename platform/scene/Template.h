#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/assets/Request.h"
#include "platform/core/Json.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

/// An object tree from a file (see docs/scenes.md), there to be copied. It is in no scene and never
/// wakes. It is an asset, `Assets::Load<Template>(address)`, that stays loaded from then on.
class Template {
public:
    explicit Template(SceneObject& root) : m_root(root) {}

    SceneObject& Root() const { return *m_root; }

    SceneObject& Instantiate(Transform* parent = nullptr) const {
        return Platform::Instantiate(Root(), parent);
    }

private:
    Handle<SceneObject> m_root;
};

/// Loads a template and copies it. Throws an error that names the file and the field.
SceneObject& InstantiateAsset(std::string_view address, Transform* parent = nullptr);

/// The same at the start of the next frame. `done` gets null on failure, which is logged.
Request<Handle<SceneObject>> InstantiateAsync(std::string address, Transform* parent = nullptr,
                                              bool keepWorldPlacement = false,
                                              std::function<void(SceneObject*)> done = {});

/// Builds an object straight from its description. `source` names it in errors.
SceneObject& InstantiateJson(const Json& description, Transform* parent = nullptr,
                             std::string_view source = {});

/// Makes templates loadable and the scene's own classes known. The first use of the scene does it.
void RegisterSceneTypes();

}  // namespace Platform
