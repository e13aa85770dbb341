/*
 * Turns the clips of a raw animation file into the lookup tables of playback. CreateAnimationInfo
 * fills the lists in file order, one entry for each clip, so that one index serves them all, and
 * then runs the Build steps, which derive further tables from them. Each Build step empties its
 * result first, so it can be run again. Input that would make a name or id ambiguous is refused
 * with a FormatError.
 */
#include "animation/models/AnimationInfo.h"

#include <algorithm>
#include <climits>

#include "platform/core/Errors.h"

namespace QM_AnimationSystem {
namespace {

using Platform::FormatError;

// "action" and "action1" share id 4, so a model that has both clips is refused.
const IdsByName FixedClipIds = {{"attack", 0}, {"die", 1},     {"idle", 2},    {"walk", 3},
                                {"action", 4}, {"action1", 4}, {"build", 5},   {"select", 6},
                                {"close", 7},  {"open", 8},    {"flying", 9},  {"action2", 10},
                                {"hit", 11},   {"birth", 12},  {"action3", 13}};
// One past the highest fixed id. It has to rise with the table, or a free id could equal a fixed
// one.
constexpr int FirstFreeClipId = 14;

template <typename Map, typename Key>
int IdIn(const Map& ids, const Key& key) {
    const auto found = ids.find(key);
    return found == ids.end() ? NoId : found->second;
}

}  // namespace

AnimationInfo::AnimationInfo(std::string name)
    : PrefabName(std::move(name)), PrefabNameHash(NameHash(PrefabName)) {}

int AnimationInfo::GetClipId(std::string_view name) const {
    return IdIn(ClipNameDict, name);
}

int AnimationInfo::GetClipIndex(int clipId) const {
    return IdIn(ClipRealIdDict, clipId);
}

int AnimationInfo::GetAttachmentId(std::string_view name) const {
    return IdIn(AttachmentNameDict, name);
}

void AnimationInfo::BuildClipStartFrame() {
    ClipStartFrame.clear();
    int start = 0;
    for (const int frameCount : ClipFrameCounts) {
        // Compared by subtraction, because start + frameCount could itself overflow.
        if (frameCount > INT_MAX - start) {
            throw FormatError("The clips have more frames than can be counted.");
        }
        // Frame counts of 10, 20 and 5 give the starts 0, 10 and 30.
        ClipStartFrame.push_back(start);
        start += frameCount;
    }
}

void AnimationInfo::BuildShortestAttachmentTrack() {
    ShortestAttachmentTrack.clear();
    for (const std::vector<AttachmentTrack>& tracks : DynamicAttachmentMatList) {
        // Stays INT_MAX when the model names no attachments, so that no frame counts as lacking
        // one.
        int shortest = INT_MAX;
        for (const auto& [name, id] : AttachmentNameDict) {
            const AttachmentTrack* track = EntryAt(tracks, id);
            // Tracks of 30 and 24 frames give 24; a missing track brings the result down to 0.
            shortest = std::min(shortest, track ? static_cast<int>(track->size()) : 0);
        }
        ShortestAttachmentTrack.push_back(shortest);
    }
}

void AnimationInfo::BuildAnimationEventDict() {
    EventDict.clear();
    ClipStartEvent.clear();
    int number = 0;
    for (const std::vector<AnimationEvent>& events : EventList) {
        // Clips with 2, 0 and 3 events start at 0, 2 and 2: one without events has the same number
        // as the clip after it.
        ClipStartEvent.push_back(number);
        for (const AnimationEvent& event : events) {
            // Names must be unique across all clips, not just within one, since the dictionary is
            // keyed by name alone.
            if (!EventDict.emplace(event.EventName, NumberedEvent{number++, event}).second) {
                throw FormatError(fmt::format("Two events are called \"{}\".", event.EventName));
            }
        }
    }
}

AnimationInfo CreateAnimationInfo(std::string name, std::vector<AnimationClipInfo> clips) {
    if (clips.empty()) {
        throw FormatError("There is no clip.");
    }
    AnimationInfo info(std::move(name));
    int nextFreeId = FirstFreeClipId;
    for (AnimationClipInfo& clip : clips) {
        const int fixedId = IdIn(FixedClipIds, clip.AnimationName);
        // Free ids follow file order: "jump", "attack" and "roll" get 14, 0 and 15.
        const int id = fixedId == NoId ? nextFreeId++ : fixedId;
        // ClipCount gives the clip its index and is then raised. Each list below must gain exactly
        // one entry per clip to stay in step with it.
        if (!info.ClipNameDict.emplace(clip.AnimationName, id).second ||
            !info.ClipRealIdDict.emplace(id, info.ClipCount++).second) {
            throw FormatError(fmt::format("The clip \"{}\" has the name or id of an earlier one.",
                                          clip.AnimationName));
        }
        info.IsLoopClip.push_back(clip.WrapMode == AnimationClipInfo::LoopWrapMode);
        info.ClipFrameCounts.push_back(clip.TotalFrame);
        info.EventList.push_back(std::move(clip.EventList));
        info.DynamicAttachmentMatList.push_back(std::move(clip.AttachmentMatrixList));
    }
    // The first clip's names serve the whole model, so every clip's tracks are looked up by the
    // indices given there.
    info.AttachmentNameDict = std::move(clips.front().AttachmentNameDict);
    info.BuildClipStartFrame();
    info.BuildAnimationEventDict();
    info.BuildShortestAttachmentTrack();
    return info;
}

int NameHash(std::string_view name) {
    // FNV-1a.
    uint32_t hash = 2166136261u;
    // Read as unsigned char, because a signed char would extend its sign for bytes above 127 and
    // change the hash on some platforms. The result may be negative.
    for (const unsigned char byte : name) {
        hash = (hash ^ byte) * 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace QM_AnimationSystem
