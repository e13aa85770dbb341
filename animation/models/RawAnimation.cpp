/*
 * Turns the bytes of a raw animation file into playback data and a bone texture. One reader is
 * passed through all the steps and moves on with each value, so the order of the calls is the
 * layout of the file: clips, events, attachments, spare matrices, texture. Events and attachments
 * are filed into clips that were read before them. Whatever does not add up ends the reading
 * through the reader's Fail, and no partial result gets out.
 */
#include "animation/models/RawAnimation.h"

#include "animation/models/RawAnimationReader.h"
#include "platform/render/Texture.h"

namespace QM_AnimationSystem {
namespace {

// The least that each record takes.
constexpr size_t ClipBytes = 22;
// The clip's index takes 4 bytes, the name at least 1 for its length, the frame 4 and the type 4,
// which makes 13. ReadCount divides by these sizes, so one set too high would turn down files that
// are whole.
constexpr size_t EventBytes = 13;
constexpr size_t AttachmentBytes = 5;
constexpr size_t TrackBytes = 4;
constexpr size_t MatrixBytes = 64;

AnimationClipInfo ReadClip(RawAnimationReader& reader) {
    AnimationClipInfo clip;
    clip.AnimationName = reader.ReadString();
    clip.AnimationNameHash = NameHash(clip.AnimationName);
    clip.AnimationIndex = reader.ReadInt32();
    clip.TextureIndex = reader.ReadInt32();
    clip.TotalFrame = reader.ReadInt32();
    clip.Fps = reader.ReadInt32();
    clip.RootMotion = reader.ReadBoolean();
    clip.WrapMode = reader.ReadInt32();
    if (clip.TotalFrame < 1) {
        reader.Fail(fmt::format("The clip \"{}\" has no frame", clip.AnimationName));
    }
    return clip;
}

void ReadEvent(RawAnimationReader& reader, std::vector<AnimationClipInfo>& clips) {
    // Null when the index fits no clip. The check waits until the event has been read, so that the
    // message can give its name.
    AnimationClipInfo* clip = EntryAt(clips, reader.ReadInt32());
    AnimationEvent event;
    event.EventName = reader.ReadString();
    event.TriggerFrame = reader.ReadInt32();
    event.EventType = static_cast<AnimEventType>(reader.ReadInt32());
    if (!clip) {
        reader.Fail(fmt::format("The event \"{}\" belongs to no clip", event.EventName));
    }
    clip->EventList.push_back(std::move(event));
}

std::vector<Matrix4> ReadMatrices(RawAnimationReader& reader) {
    // ReadCount has already held the count against the bytes left, so a damaged count cannot ask
    // for more memory than the file could fill.
    std::vector<Matrix4> matrices(reader.ReadCount(MatrixBytes));
    for (Matrix4& matrix : matrices) {
        matrix = AnimationUtils::ReadMatrix(reader);
    }
    return matrices;
}

void ReadAttachment(RawAnimationReader& reader, int index, std::vector<AnimationClipInfo>& clips) {
    const std::string name = reader.ReadString();
    const size_t trackCount = reader.ReadCount(TrackBytes);
    if (trackCount > clips.size()) {
        reader.Fail(
            fmt::format("The attachment \"{}\" has more tracks than there are clips", name));
    }
    // Tracks belong to clips by position, and clips beyond the count get neither a list nor the
    // name. If attachment 2 is the first with a track here, the resize makes empty lists 0 and 1,
    // and its own lands at 2.
    for (AnimationClipInfo& clip : std::span(clips).first(trackCount)) {
        // Earlier attachments without a track here leave gaps, so that every id keeps its place.
        clip.AttachmentMatrixList.resize(index);
        clip.AttachmentMatrixList.push_back(ReadMatrices(reader));
        clip.AttachmentNameDict[name] = index;
    }
}

std::vector<AnimationClipInfo> ReadAnimationInfo(RawAnimationReader& reader) {
    std::vector<AnimationClipInfo> clips(reader.ReadCount(ClipBytes));
    for (AnimationClipInfo& clip : clips) {
        clip = ReadClip(reader);
    }
    const int eventCount = reader.ReadCount(EventBytes);
    for (int i = 0; i < eventCount; ++i) {
        ReadEvent(reader, clips);
    }
    const int attachmentCount = reader.ReadCount(AttachmentBytes);
    for (int i = 0; i < attachmentCount; ++i) {
        ReadAttachment(reader, i, clips);
    }
    return clips;
}

void SkipSpareMatrices(RawAnimationReader& reader) {
    // The product cannot overflow or pass the end, since ReadCount allows no more matrices than
    // the bytes left can hold.
    reader.ReadBytes(reader.ReadCount(MatrixBytes) * MatrixBytes);
}

AnimationTexture ReadTexture(RawAnimationReader& reader, const std::string& name) {
    constexpr auto Format = Platform::TextureFormat::RgbaHalf;
    const int blockWidth = reader.ReadInt32();
    const int blockHeight = reader.ReadInt32();
    const int width = reader.ReadInt32();
    const int height = reader.ReadInt32();
    const int byteCount = reader.ReadCount(1);
    if (blockWidth < 0 || blockHeight < 0) {
        reader.Fail("The bone texture's blocks have a negative size");
    }
    const auto isSide = [](int side) { return side >= 1 && side <= Texture::MaxSize; };
    // The sides are checked first, then multiplied in 64 bits, where an int could overflow. A
    // texel of four halves has 8 bytes, so 384 x 40 texels need 122880.
    if (!isSide(width) || !isSide(height) ||
        int64_t{width} * height * Platform::BytesPerTexel(Format) != byteCount) {
        reader.Fail(fmt::format("A bone texture of {} x {} texels cannot have {} bytes", width,
                                height, byteCount));
    }
    const auto bones =
        std::make_shared<Texture>(width, height, Format, reader.ReadBytes(byteCount));
    // The texels are matrix rows, not colours; filtering between neighbours would mix rows, bones
    // or frames.
    bones->Sampling.Filter = Platform::TextureFilter::Point;
    bones->Name = name;
    return {name, bones, blockWidth, blockHeight};
}

}  // namespace

RawAnimation RawAnimation::Read(const std::string& name, std::string_view bytes) {
    RawAnimationReader reader(bytes);
    auto info =
        std::make_shared<const AnimationInfo>(CreateAnimationInfo(name, ReadAnimationInfo(reader)));
    SkipSpareMatrices(reader);
    return {std::move(info), ReadTexture(reader, name)};
}

}  // namespace QM_AnimationSystem
