#pragma once

#include "animation/models/AnimationInfo.h"

namespace QM_AnimationSystem {

/// One frame of a clip. All matrices are in model space.
struct BakedFrame {
    /// For each bone, what takes a vertex from where it is in the mesh to where it is now.
    std::vector<Matrix4> Bones = {};
    /// Where each attachment is now. Those left off the end have no track in the clip.
    std::vector<Matrix4> Attachments = {};
};

struct BakedClip {
    std::string Name;
    bool Loops = false;
    /// Thirty to the second.
    std::vector<BakedFrame> Frames = {};
    std::vector<AnimationEvent> Events = {};
};

/// All that goes into a raw animation file.
struct BakedAnimation {
    std::vector<BakedClip> Clips = {};
    std::vector<std::string> AttachmentNames = {};
};

/// The file's bytes, with the bone texture laid out as the skinning shader reads it. Throws an
/// ArgumentError unless there are frames and all have the same bones.
std::string WriteRawAnimation(const BakedAnimation& animation);

}  // namespace QM_AnimationSystem
