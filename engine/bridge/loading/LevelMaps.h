#pragma once

#include <string>

#include "platform/scene/Task.h"

namespace QELM::Engine {

/// Makes a level's map as the level is started, where the game makes maps while it runs rather
/// than at the build: then each start makes only that level's map, within a time of its own,
/// however many other levels lie beside it. The game sets one before any battle scene loads, and
/// it lives until the last of them is gone; without one, every map was made at the build.
class LevelMaps {
public:
    virtual ~LevelMaps() = default;

    /// Whether the files that the level module `level` makes of its map are there to be read:
    /// made already in this run, or nothing to make.
    virtual bool Made(const std::string& level) const = 0;

    /// Makes them. The frames go on meanwhile, unless frame time is pinned, when the run must
    /// repeat exactly; a stop of the run ends it within a second. Throws with the first line of
    /// what could not be made, having logged every line.
    virtual Platform::Task Make(std::string level) = 0;

    /// Null when the game makes no maps while it runs.
    static inline LevelMaps* Current = nullptr;
};

}  // namespace QELM::Engine
