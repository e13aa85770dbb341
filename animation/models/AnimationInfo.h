#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "animation/Types.h"

namespace QM_AnimationSystem {

/// Playback does not tell them apart.
enum class AnimEventType : int32_t { Trigger = 0, Toggle = 1 };

struct AnimationEvent {
    std::string EventName;
    AnimEventType EventType = AnimEventType::Trigger;

    /// The frame of its clip from which it is available.
    int TriggerFrame = 0;
};

using IdsByName = std::map<std::string, int, std::less<>>;

/// An attachment's place in model space at each frame of one clip.
using AttachmentTrack = std::vector<Matrix4>;

/// One clip as the raw animation file has it.
struct AnimationClipInfo {
    /// Every other wrap mode plays once.
    static constexpr int LoopWrapMode = 2;

    std::string AnimationName;
    int AnimationNameHash = 0;
    int TotalFrame = 0;

    // Carried along, but not used: all clips play at one rate, from one texture and on the spot.
    int Fps = 0;
    int AnimationIndex = 0;
    int TextureIndex = 0;
    bool RootMotion = false;

    int WrapMode = 0;
    std::vector<AnimationEvent> EventList;

    /// By attachment index. One that has no track in this clip is empty, or beyond the end.
    std::vector<AttachmentTrack> AttachmentMatrixList;
    IdsByName AttachmentNameDict;
};

/// The skinning matrices of every frame of every clip, in one block of texels a frame.
struct AnimationTexture {
    /// That of the raw animation file.
    std::string Name;
    std::shared_ptr<Texture> BoneTexture;
    int BlockWidth = 0;
    int BlockHeight = 0;
};

/// The playback tables of a raw animation file, shared by the models that use it.
///
/// A clip has an index, its position in the file, and an id, which follows from its name and is
/// the same for all models: "attack" is 0, "die" 1, "idle" 2, "walk" 3 (see docs/art.md). The lists
/// go by index.
struct AnimationInfo {
    /// Frames a second at speed 1.
    static constexpr float FrameRate = 30;

    struct NumberedEvent {
        int Index = 0;
        AnimationEvent Event;
    };

    /// The tables of a model without clips.
    explicit AnimationInfo(std::string name);

    // Each gives NoId when the model has no such thing.
    int GetClipId(std::string_view name) const;
    int GetClipIndex(int clipId) const;
    int GetAttachmentId(std::string_view name) const;

    void BuildClipStartFrame();

    /// Numbers the events clip by clip. Throws a FormatError for a repeated name.
    void BuildAnimationEventDict();

    std::string PrefabName;
    int PrefabNameHash = 0;

    int ClipCount = 0;
    /// Name to id, and id to index.
    IdsByName ClipNameDict;
    std::map<int, int> ClipRealIdDict;

    std::vector<bool> IsLoopClip;
    std::vector<int> ClipFrameCounts;
    /// Where each clip begins among the frames of the bone texture.
    std::vector<int> ClipStartFrame;

    std::vector<std::vector<AnimationEvent>> EventList;
    /// The number of each clip's first event.
    std::vector<int> ClipStartEvent;
    std::map<std::string, NumberedEvent, std::less<>> EventDict;

    /// [clip][attachment][frame]
    std::vector<std::vector<AttachmentTrack>> DynamicAttachmentMatList;
    IdsByName AttachmentNameDict;
    /// By clip: the fewest frames that the track of one of the named attachments has, 0 when one
    /// has no track. Below it every frame places every attachment.
    std::vector<int> ShortestAttachmentTrack;

    void BuildShortestAttachmentTrack();
};

/// Throws a FormatError when there is no clip, or two clips or events cannot be told apart.
AnimationInfo CreateAnimationInfo(std::string name, std::vector<AnimationClipInfo> clips);

/// The same on every machine.
int NameHash(std::string_view name);

}  // namespace QM_AnimationSystem
