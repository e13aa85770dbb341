/*
 * Orders a model's bones from the root down and samples its clips into frames of matrices. The
 * constructor builds the bone list and refuses bones it cannot reach; Animate then has the clips
 * checked and sampled, and PoseAt poses the bones in list order. A pose takes a point from its
 * place at rest to its place in the frame, so a bone without a track repeats its parent's.
 */
#include "tools/baker/models/Rig.h"

#include <fmt/format.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Errors.h"
#include "tools/baker/Keys.h"

namespace Baker {
namespace {

using Platform::FormatError;
using QM_AnimationSystem::BakedAnimation;
using QM_AnimationSystem::BakedClip;
using QM_AnimationSystem::BakedFrame;

constexpr const char* RootBone = "Root";
constexpr int FramesPerSecond = 30;

/// Where `time` lies among the keys: 1.5 is half way from the second to the third.
float KeyPosition(const Track& track, size_t keyCount, float time) {
    const auto& times = track.Times;
    if (times.size() < 2) {
        return time * (static_cast<float>(keyCount) - 1);
    }
    // The search leaves out the first and last times, so `next` has a key before it and never runs
    // past the end. With times 0, 0.2 and 1, a time of 0.6 finds the last key: 1 + 0.4 / 0.8 =
    // 1.5.
    const auto next = std::upper_bound(times.begin() + 1, times.end() - 1, time);
    return (next - times.begin() - 1) + Platform::InverseLerp(next[-1], next[0], time);
}

Vector3 SampleKeys(const Track& track, const std::vector<Vector3>& keys, float time, float rest) {
    float position = KeyPosition(track, keys.size(), time);
    if (!track.Steady) {
        // Easing reshapes just the way between two keys: 1.25 becomes 1.156, while whole positions
        // stay, so keys keep their times.
        position = std::floor(position) + glm::smoothstep(0.0f, 1.0f, glm::fract(position));
    }
    return BetweenKeys(keys, position, Vector3(rest));
}

void CheckTimes(const Track& track, const std::string& bone) {
    const auto fits = [&](const std::vector<Vector3>& keys) {
        return track.Times.empty() || keys.size() < 2 || keys.size() == track.Times.size();
    };
    if (!std::ranges::is_sorted(track.Times) || !fits(track.Move) || !fits(track.Turn) ||
        !fits(track.Scale)) {
        throw FormatError(fmt::format("the times of \"{}\" must rise, one to a key", bone));
    }
}

}  // namespace

Rig::Rig(const ModelSource& source) : m_source(source), m_bones{{RootBone}} {
    // A declared "Root" hanging on the root would be its own child, and the walk below would not
    // end.
    if (source.Bones.contains(RootBone)) {
        throw FormatError("the bone \"Root\" cannot be declared");
    }
    // The list grows while it is walked, which puts parents first. Bones in a ring or on an
    // unknown parent are not reached and fail the check that follows.
    for (int parent = 0; parent < std::ssize(m_bones); ++parent) {
        AddChildrenOf(parent);
    }
    for (const auto& [name, joint] : source.Bones) {
        if (std::ranges::find(m_bones, name, &Bone::Name) == m_bones.end()) {
            throw FormatError(fmt::format("the bone \"{}\" does not hang on the root", name));
        }
    }
}

void Rig::AddChildrenOf(int parent) {
    for (const auto& [name, joint] : m_source.Bones) {
        if ((joint.On.empty() ? RootBone : joint.On) == m_bones[parent].Name) {
            m_bones.push_back({name, parent, joint.At * m_source.Scale});
        }
    }
}

int Rig::IndexOf(const std::string& bone) const {
    const auto found = std::ranges::find(m_bones, bone.empty() ? RootBone : bone, &Bone::Name);
    if (found == m_bones.end()) {
        throw FormatError(fmt::format("there is no bone \"{}\"", bone));
    }
    return static_cast<int>(found - m_bones.begin());
}

BakedAnimation Rig::Animate() const {
    BakedAnimation animation;
    for (const auto& [name, joint] : m_source.Attachments) {
        animation.AttachmentNames.push_back(name);
    }
    for (const auto& [name, clip] : m_source.Clips) {
        try {
            animation.Clips.push_back(Sample(name, clip));
        } catch (const FormatError& error) {
            throw FormatError(fmt::format("Clips: {}: {}", name, error.what()));
        }
    }
    return animation;
}

BakedClip Rig::Sample(const std::string& name, const Clip& clip) const {
    for (const auto& [bone, track] : clip.Tracks) {
        // Called for its exception alone: a track must name a known bone.
        IndexOf(bone);
        CheckTimes(track, bone);
    }
    BakedClip baked{name, clip.Loops};
    // Both ends get a frame: half a second gives 16, at times from 0 to 1. The minimum of 1 keeps
    // a very short clip from dividing by 0.
    const int lastFrame = std::max(Platform::RoundToInt(clip.Seconds * FramesPerSecond), 1);
    for (int frame = 0; frame <= lastFrame; ++frame) {
        baked.Frames.push_back(PoseAt(clip, static_cast<float>(frame) / lastFrame));
    }
    return baked;
}

BakedFrame Rig::PoseAt(const Clip& clip, float time) const {
    BakedFrame frame;
    for (const Bone& bone : m_bones) {
        Matrix4 pose = frame.Bones.empty() ? Matrix4(1) : frame.Bones[bone.Parent];
        if (const auto found = clip.Tracks.find(bone.Name); found != clip.Tracks.end()) {
            const Track& track = found->second;
            const Vector3 move = SampleKeys(track, track.Move, time, 0) * m_source.Scale;
            // Together with the translation below, this scales and turns the bone about its pivot.
            // With a pivot at y = 2 and a scale of 2, a point at 3 goes to 4 and the pivot stays.
            pose *= Platform::Compose(bone.Pivot + move,
                                      Platform::Euler(SampleKeys(track, track.Turn, time, 0)),
                                      SampleKeys(track, track.Scale, time, 1));
            pose = glm::translate(pose, -bone.Pivot);
        }
        frame.Bones.push_back(pose);
    }
    // The map's order is also that of AttachmentNames, so the two lists match by index.
    for (const auto& [name, joint] : m_source.Attachments) {
        frame.Attachments.push_back(
            glm::translate(frame.Bones[IndexOf(joint.On)], joint.At * m_source.Scale));
    }
    return frame;
}

}  // namespace Baker
