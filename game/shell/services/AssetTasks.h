#pragma once

#include <optional>
#include <string>

#include "game/shell/Names.h"

/// Loading for callers that know no C++ types. A callback runs inside the task, so never after the
/// task's owner has gone, and not at all for a load that failed.
namespace QELM::TarnWick::AssetTasks {

/// The extension says what kind of asset it is; an unknown one gives a text asset.
Task Load(std::string address, std::function<void(Value)> loaded);
Task LoadSprite(std::string address, std::function<void(Value)> loaded);

/// Makes nothing when the parent is destroyed before the task starts.
Task Instantiate(std::string address, std::function<void(SceneObject*)> made,
                 std::optional<Handle<Transform>> parent, bool keepWorldPlacement);

/// Lets one component run a task that works on another, which may be destroyed first.
Task WhileAlive(Handle<Component> subject, Task task);

}  // namespace QELM::TarnWick::AssetTasks
