#pragma once

#include "platform/scene/FrameLoop.h"

namespace Platform {

/// The process's one T, which `FrameLoop::Reset` puts back as it was made.
template <typename T>
T& Resettable() {
    static T instance = [] {
        FrameLoop::OnReset([] { Resettable<T>() = T(); });
        return T();
    }();
    return instance;
}

}  // namespace Platform
