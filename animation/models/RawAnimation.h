#pragma once

#include "animation/models/AnimationInfo.h"

namespace QM_AnimationSystem {

/// A raw animation file, ready for playback. docs/art.md gives the format.
struct RawAnimation {
    /// Throws an Error for anything but a whole, sound file.
    static RawAnimation Read(const std::string& name, std::string_view bytes);

    std::shared_ptr<const AnimationInfo> Info;
    AnimationTexture Bones;
};

}  // namespace QM_AnimationSystem
