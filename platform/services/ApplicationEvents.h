#pragma once

#include "platform/core/Event.h"
#include "platform/services/Resettable.h"

namespace Platform {

/// What happens to the application as a whole. Whoever runs the frames raises these.
struct ApplicationEvents {
    static ApplicationEvents& Get() { return Resettable<ApplicationEvents>(); }

    Event<bool> FocusChanged;
    Event<> LowMemory;

    /// After the last frame, while the scene is still there.
    Event<> Quitting;
};

}  // namespace Platform
