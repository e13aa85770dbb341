#pragma once

#include "terrain/TerrainIo.h"

namespace QELM::Engine {

/// For an editor's preview scene: shows the terrain file that the editor saved last.
class TerrainLoader : public Platform::Component {
protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Platform::Handle<TerrainIo> m_terrainIo;
};

}  // namespace QELM::Engine
