#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Request.h"
#include "platform/core/Event.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

enum class SceneLoadMode { Single, Additive };

/// The scene "Name" is the file "Assets/Scenes/Name.json"; a whole address serves as a name too.
namespace Scenes {

/// Loads at the end of the frame. A single load first destroys every object that is not kept
/// across scenes. A scene that is missing or malformed is logged and changes nothing.
Request<bool> Load(std::string name, SceneLoadMode mode = SceneLoadMode::Single);

/// The same inside this call, for start-up and tests; it throws in place of logging.
void LoadNow(std::string_view name, SceneLoadMode mode = SceneLoadMode::Single);

/// The scene of the last single load.
const std::string& ActiveName();

/// Raised after a scene's components woke and before they start.
Event<const std::string&, SceneLoadMode>& Loaded();

/// The objects without a parent, in sibling order. Live, like `Transform::Children`.
const std::vector<Transform*>& Roots();

}  // namespace Scenes
}  // namespace Platform
