/*
 * Lays out baked clips as the bytes that RawAnimation::Read takes in: clips, events, attachments,
 * an empty run of spare matrices, then the bone texture. A Writer gathers the bytes, and each
 * section puts its count before its items. Clips are referred to by position, so every section
 * walks them in the same order. The texture comes from one flat list of all frames, clip after
 * clip, which is also where unusable input is turned down.
 */
#include "animation/models/RawAnimationWriter.h"

#include <algorithm>
#include <bit>
#include <glm/gtc/packing.hpp>

#include "platform/core/Errors.h"

namespace QM_AnimationSystem {
namespace {

/// A bone is three texels side by side, the top rows of its matrix.
constexpr int BlockWidth = 3;
constexpr int MaxBlocksPerRow = 128;
constexpr int ChannelsPerTexel = 4;
constexpr int OnceWrapMode = 1;

class Writer {
public:
    void Byte(uint32_t value) { m_bytes.push_back(static_cast<char>(value)); }

    void Half(uint16_t bits) {
        Byte(bits);
        Byte(bits >> 8);
    }

    template <std::integral Number>
    void Int32(Number value) {
        // The lowest 16 bits go first, and bits above 32 are dropped, so a size_t count is written
        // as its low four bytes.
        Half(static_cast<uint16_t>(value));
        Half(static_cast<uint16_t>(static_cast<uint32_t>(value) >> 16));
    }

    void String(std::string_view text) {
        size_t length = text.size();
        // Seven bits go out at a time, lowest first, with the top bit set while more follow. A
        // length of 300 gives AC, then 300 >> 7 = 2 as the final 02. Byte drops the higher bits
        // that are still in the value.
        for (; length >= 0x80; length >>= 7) {
            Byte(length | 0x80);
        }
        Byte(length);
        m_bytes += text;
    }

    void Matrix(const Matrix4& matrix) {
        for (int row = 0; row < 4; ++row) {
            // Matrices are indexed by column first, so the swapped indices write them row by row,
            // as ReadMatrix expects.
            for (int column = 0; column < 4; ++column) {
                Int32(std::bit_cast<uint32_t>(matrix[column][row]));
            }
        }
    }

    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

void WriteClips(Writer& out, const std::vector<BakedClip>& clips) {
    out.Int32(clips.size());
    for (size_t index = 0; index < clips.size(); ++index) {
        constexpr int TextureIndex = 0;
        constexpr bool RootMotion = false;
        out.String(clips[index].Name);
        out.Int32(index);
        out.Int32(TextureIndex);
        out.Int32(clips[index].Frames.size());
        out.Int32(static_cast<int>(AnimationInfo::FrameRate));
        out.Byte(RootMotion);
        out.Int32(clips[index].Loops ? AnimationClipInfo::LoopWrapMode : OnceWrapMode);
    }
}

void WriteEvents(Writer& out, const std::vector<BakedClip>& clips) {
    size_t count = 0;
    for (const BakedClip& clip : clips) {
        count += clip.Events.size();
    }
    out.Int32(count);
    for (size_t index = 0; index < clips.size(); ++index) {
        for (const AnimationEvent& event : clips[index].Events) {
            out.Int32(index);
            out.String(event.EventName);
            out.Int32(event.TriggerFrame);
            out.Int32(static_cast<int>(event.EventType));
        }
    }
}

// The track stops at the first frame without the attachment, even if later frames have it again,
// because a track has no way to mark a gap. With 2, 2, 1 and 2 attachments in four frames,
// attachment 1 gets two matrices.
void WriteTrack(Writer& out, const BakedClip& clip, size_t attachment) {
    const auto lacksIt = [&](const BakedFrame& frame) {
        return attachment >= frame.Attachments.size();
    };
    const auto end = std::ranges::find_if(clip.Frames, lacksIt);
    out.Int32(end - clip.Frames.begin());
    std::for_each(clip.Frames.begin(), end,
                  [&](const BakedFrame& frame) { out.Matrix(frame.Attachments[attachment]); });
}

void WriteAttachments(Writer& out, const BakedAnimation& animation) {
    out.Int32(animation.AttachmentNames.size());
    for (size_t attachment = 0; attachment < animation.AttachmentNames.size(); ++attachment) {
        out.String(animation.AttachmentNames[attachment]);
        // Every clip gets a track, if only one of length 0, since the reader matches tracks to
        // clips by position.
        out.Int32(animation.Clips.size());
        for (const BakedClip& clip : animation.Clips) {
            WriteTrack(out, clip, attachment);
        }
    }
}

std::vector<const BakedFrame*> AllFrames(const std::vector<BakedClip>& clips) {
    std::vector<const BakedFrame*> frames;
    for (const BakedClip& clip : clips) {
        for (const BakedFrame& frame : clip.Frames) {
            frames.push_back(&frame);
            // The frame is already in the list, so front() exists, and the first frame is compared
            // with itself. The test for no bones is what catches an empty first frame, which would
            // otherwise give a texture of no height.
            if (frame.Bones.empty() || frame.Bones.size() != frames.front()->Bones.size()) {
                throw Platform::ArgumentError(fmt::format(
                    "A frame of the clip \"{}\" has no bones, or others than the first.",
                    clip.Name));
            }
        }
    }
    if (frames.empty()) {
        throw Platform::ArgumentError("An animation needs at least one frame.");
    }
    return frames;
}

/// One block a frame, from left to right and then upwards; in a block, one row a bone.
void WriteBoneTexture(Writer& out, const std::vector<const BakedFrame*>& frames) {
    const size_t boneCount = frames.front()->Bones.size();
    const size_t blocksPerRow = std::min<size_t>(frames.size(), MaxBlocksPerRow);
    const size_t width = blocksPerRow * BlockWidth;
    // The rows of blocks are rounded up. With 130 frames of 20 bones, blocksPerRow is 128, the
    // width 384, and (130 + 127) / 128 = 2 rows make a height of 40.
    const size_t height = (frames.size() + blocksPerRow - 1) / blocksPerRow * boneCount;

    out.Int32(BlockWidth);
    out.Int32(boneCount);
    out.Int32(width);
    out.Int32(height);
    out.Int32(width * height * ChannelsPerTexel * sizeof(uint16_t));
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) {
            // In that example, the texel at x = 4, y = 25 belongs to frame 1 * 128 + 1 = 129, bone
            // 5, matrix row 1. Blocks past the last frame, here from 130 on, are filled with the
            // identity.
            const size_t frame = y / boneCount * blocksPerRow + x / BlockWidth;
            const Matrix4 bone =
                frame < frames.size() ? frames[frame]->Bones[y % boneCount] : Matrix4(1);
            for (int column = 0; column < ChannelsPerTexel; ++column) {
                // The four channels hold one row of the matrix across its columns. The fourth row
                // is not stored.
                out.Half(glm::packHalf1x16(bone[column][x % BlockWidth]));
            }
        }
    }
}

}  // namespace

std::string WriteRawAnimation(const BakedAnimation& animation) {
    constexpr int SpareMatrixCount = 0;
    Writer out;
    WriteClips(out, animation.Clips);
    WriteEvents(out, animation.Clips);
    WriteAttachments(out, animation);
    out.Int32(SpareMatrixCount);
    // AllFrames throws before any texture is written, and WriteBoneTexture counts on its checks:
    // it takes the bone count from the first frame and divides by it.
    WriteBoneTexture(out, AllFrames(animation.Clips));
    return out.Take();
}

}  // namespace QM_AnimationSystem
