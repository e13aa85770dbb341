#pragma once

#include <vector>

#include "engine/bridge/hud/HudLayout.h"

namespace QELM::Engine {

/// Copies of one prototype, for reuse. It only grows; the copies go with the scene.
class GameObjectPool {
public:
    /// Deactivates the prototype.
    explicit GameObjectPool(SceneObject& prototype, int initialSize = 0);

    /// An inactive copy. A new one goes under `parent`, or else beside the prototype; a used one
    /// stays where it is.
    SceneObject& Allocate(Transform* parent = nullptr);
    void Deallocate(SceneObject& object);

private:
    Handle<SceneObject> m_prototype;
    std::vector<Handle<SceneObject>> m_objects;
};

}  // namespace QELM::Engine
