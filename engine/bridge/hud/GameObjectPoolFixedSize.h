#pragma once

#include <vector>

#include "engine/bridge/hud/HudParts.h"

namespace QELM::Engine {

/// A ring of copies, made up front and handed out in turn whether or not they are still in use.
/// `T` is the component by which they are known.
template <typename T>
class GameObjectPoolFixedSize {
public:
    GameObjectPoolFixedSize(const SceneObject& prototype, int size) {
        for (int i = 0; i < size; ++i) {
            SceneObject& copy = CopyBeside(prototype);
            copy.SetActive(false);
            m_objects.emplace_back(PartOf<T>(copy));
        }
    }

    /// Activates it.
    T& GetOne() {
        if (m_pointer == m_objects.size()) {
            m_pointer = 0;
        }
        T& part = *m_objects.at(m_pointer++);
        SetShown(part, true);
        return part;
    }

private:
    std::vector<Handle<T>> m_objects;
    size_t m_pointer = 0;
};

}  // namespace QELM::Engine
