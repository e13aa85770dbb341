#pragma once

#include <vector>

#include "engine/common/Types.h"

namespace QELM::Engine {

class CameraHooks;
class SharedData;
struct Wave;

/// Where the HUD puts the call-wave button of one lane.
struct WaveIndicator {
    /// On the ground, (x, z).
    FVector2 Position;
    /// Some unit of the wave flies on this lane.
    bool HasFlyer = false;
};

/// A piece of the ground: x runs from `Left` to `Right`, z from `Bottom` to `Top`.
struct FRect {
    FP Left, Right, Top, Bottom;

    static FRect VisibleTo(const CameraHooks& camera);

    bool Contains(FVector2 point) const {
        return point.x >= Left && point.x <= Right && point.y >= Bottom && point.y <= Top;
    }
};

/// One for each lane of the wave that comes into view, at the point where it does.
std::vector<WaveIndicator> FindWaveIndicators(const Wave& wave, const SharedData& sharedData,
                                              const FRect& visible);

}  // namespace QELM::Engine
