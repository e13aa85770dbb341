/*
 * Finds the scene's TerrainIo on waking, or makes one, and has it load one fixed file with
 * materials on start. The built map is taken down here only when the program is quitting;
 * otherwise it outlives this component.
 */
#include "terrain/TerrainLoader.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/scene/FrameLoop.h"

namespace QELM::Engine {

void TerrainLoader::OnWake() {
    m_terrainIo = Platform::SceneObject::FindComponent<TerrainIo>();
    if (!m_terrainIo) {
        m_terrainIo = Platform::SceneObject::Create("Terrain").AddComponent<TerrainIo>();
    }
}

void TerrainLoader::OnStart() {
    Platform::Log::Info(Platform::Files::SourceAssets().string());
    m_terrainIo->LoadFile("Assets/Bundles/Terrain/Configs/tempTerrain.json", true);
}

void TerrainLoader::OnDestroy() {
    if (m_terrainIo && Platform::FrameLoop::QuitRequested()) {
        m_terrainIo->ClearScene();
    }
}

}  // namespace QELM::Engine
