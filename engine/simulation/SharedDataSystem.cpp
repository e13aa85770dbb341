/*
 * Holds the level's data, the scene and the random generator for the other systems, and puts an
 * idle object in place of hooks that the scene lacks.
 */
#include "engine/simulation/SharedDataSystem.h"

namespace QELM::Engine {

namespace {

template <typename Hooks>
Hooks& OrIdle(Hooks* hooks) {
    // One object for each hook type, made on first use and shared by all callers.
    static Hooks idle;
    return hooks != nullptr ? *hooks : idle;
}

}  // namespace

void SharedDataSystem::Initialize(std::shared_ptr<Engine::SharedData> sharedData,
                                  const BattleScene& scene) {
    if (sharedData == nullptr) {
        throw Platform::ArgumentError("A world needs its level's shared data.");
    }
    m_sharedData = std::move(sharedData);
    m_scene = scene;
    // Seeded from the level.
    m_random = std::make_unique<FRandom>(FRandom::New(m_sharedData->RandomSeed));
}

HudHooks& SharedDataSystem::UiManager() const {
    return OrIdle(m_scene.UiManager);
}

CursorHooks& SharedDataSystem::SelectionController() const {
    return OrIdle(m_scene.SelectionController);
}

CameraHooks& SharedDataSystem::CameraController() const {
    return OrIdle(m_scene.CameraController);
}

}  // namespace QELM::Engine
