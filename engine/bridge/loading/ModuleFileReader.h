#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bridge/loading/ModuleResolver.h"
#include "platform/assets/TextAsset.h"
#include "platform/scene/Task.h"

namespace QELM::Engine {

/// Fetches files from the level server, the disk or the asset catalogue. It must outlive its tasks.
class ModuleFileReader {
public:
    using Callback = std::function<void(std::string_view bytes)>;

    /// Calls back with the file's bytes, or logs why there are none.
    Platform::Task Read(ModuleLocation location, std::string fileName, Callback callback);

    /// Lets go of the catalogue's assets that were read so far.
    void Clear() { m_loadedAssets.clear(); }

private:
    Platform::Task ReadFromCatalogue(std::string path, Callback callback);

    std::vector<std::shared_ptr<Platform::TextAsset>> m_loadedAssets;
};

}  // namespace QELM::Engine
