#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Scenes.h"

namespace Platform {

/// The state behind `Scenes`, which the frame loop drives.
class SceneLoader {
public:
    static SceneLoader& Get();

    Request<bool> Queue(std::string name, SceneLoadMode mode);
    void Load(std::string name, SceneLoadMode mode);

    /// Loads that these queue in turn wait for the next frame's end.
    void LoadQueued();

    std::string ActiveName;
    Event<const std::string&, SceneLoadMode> Loaded;

private:
    struct Queued {
        std::string Name;
        SceneLoadMode Mode;
        Request<bool> Outcome;
    };

    std::vector<Queued> m_queue;
};

}  // namespace Platform
