#pragma once

#include "engine/common/Types.h"

namespace QELM::Engine::Presentation {

/// The clip ids that the engine itself gives a meaning.
namespace Clips {
inline constexpr int None = -1;
inline constexpr int Die = 1;
inline constexpr int Idle = 2;
inline constexpr int Walk = 3;
}  // namespace Clips

enum class AnimationClipKeyDataType { Other, Weapon, Ability };

/// Which weapon or ability asked for a clip. Only the same one can stop it.
struct AnimationClipKeyData {
    AnimationClipKeyDataType Type = AnimationClipKeyDataType::Other;
    int Id = 0;

    bool operator==(const AnimationClipKeyData&) const = default;
};

struct AnimationClipKey {
    int ClipId = 0;
    AnimationClipKeyData Data;

    bool operator==(const AnimationClipKey&) const = default;
};

struct AnimationClipValue {
    /// Playback speed, less 1.
    FP SpeedOffset;
};

}  // namespace QELM::Engine::Presentation
