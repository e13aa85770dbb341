#pragma once

#include "platform/core/Settings.h"

namespace QELM::Engine {

/// The switches for the simulation's diagnostics.
struct Build {
    static inline bool DisableDebugLog = false;

    /// Hides the overlay that is drawn on units while a developer switch is on.
    static inline bool DisableDebugDraw = false;

    /// Ask this before composing a diagnostic line, so that a release pays nothing for it.
    static bool OutputDebugLog() { return Platform::IsDevelopmentBuild() && !DisableDebugLog; }
};

}  // namespace QELM::Engine
