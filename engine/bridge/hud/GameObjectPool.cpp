/*
 * Hands out the most recently returned copy first and makes a new one only when none is waiting.
 * Activating a copy is left to the caller.
 */
#include "engine/bridge/hud/GameObjectPool.h"

#include "engine/bridge/hud/HudParts.h"

namespace QELM::Engine {

GameObjectPool::GameObjectPool(SceneObject& prototype, int initialSize) : m_prototype(prototype) {
    // Must come before the copying, since the copies take over the inactive state.
    prototype.SetActive(false);
    for (int i = 0; i < initialSize; ++i) {
        m_objects.emplace_back(CopyBeside(prototype));
    }
}

SceneObject& GameObjectPool::Allocate(Transform* parent) {
    if (m_objects.empty()) {
        return parent ? Platform::Instantiate(*m_prototype, parent) : CopyBeside(*m_prototype);
    }
    const Handle<SceneObject> object = m_objects.back();
    m_objects.pop_back();
    return *object;
}

void GameObjectPool::Deallocate(SceneObject& object) {
    object.SetActive(false);
    // Return an object once per allocation: a second entry would give it to two users.
    m_objects.emplace_back(object);
}

}  // namespace QELM::Engine
