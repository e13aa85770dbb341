/*
 * Turns the bytes of a WAV or Ogg Vorbis file into interleaved 16-bit samples, and writes such
 * samples back out as WAV. Decode tells the format from the opening bytes, hands the work to one
 * of two helpers and then checks the channel count and sample rate for both. The helpers may
 * therefore return a clip that is not yet valid. Each holds the sample bytes to the same limit
 * before it stores them. Reading and writing WAV share one header struct, whose memory layout is
 * the file's own.
 */
#include "platform/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/core/Errors.h"
#include "platform/core/Text.h"

namespace Platform {
namespace {

/// The body of a WAV file's "fmt " chunk.
struct WavFormat {
    // The fields add up to 16 bytes with no padding between them, and are copied to and from files
    // as raw memory, so their order and widths must stay as they are.
    uint16_t Encoding = 0;
    uint16_t Channels = 0;
    uint32_t SampleRate = 0;
    uint32_t BytesPerSecond = 0;
    uint16_t BytesPerFrame = 0;
    uint16_t BitsPerSample = 0;
};

constexpr uint16_t PlainSamples = 1;
constexpr size_t ChunkHeaderSize = 8;

// Walks the chunks from the front, each a four-byte name, a four-byte size and a body. The result
// is a view into `chunks`, valid only as long as those bytes.
std::string_view FindChunk(std::string_view chunks, std::string_view name) {
    while (chunks.size() >= ChunkHeaderSize) {
        uint32_t size = 0;
        std::memcpy(&size, &chunks[4], sizeof size);
        // Subtracting from the total, which the loop condition keeps at 8 or more, cannot wrap, as
        // adding to `size` could.
        if (size > chunks.size() - ChunkHeaderSize) {
            break;
        }
        if (chunks.starts_with(name)) {
            return chunks.substr(ChunkHeaderSize, size);
        }
        // Bodies are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes. The
        // last pad byte may be absent, hence the bound.
        chunks.remove_prefix(std::min(ChunkHeaderSize + size + size % 2, chunks.size()));
    }
    throw FormatError("The WAV file has no whole \"" + std::string(name) + "\" chunk.");
}

template <typename Element>
std::string_view BytesOf(const Element* elements, size_t count = 1) {
    return {reinterpret_cast<const char*>(elements), count * sizeof(Element)};
}

// Adds no pad byte, so `body` must have an even length.
std::string Chunk(std::string_view name, std::string_view body) {
    const auto size = static_cast<uint32_t>(body.size());
    return std::string(name).append(BytesOf(&size)).append(body);
}

[[noreturn]] void ThrowTooLarge(std::string_view kind, size_t largest) {
    throw TooLargeError(
        fmt::format("The {} file decodes to more than {}.", kind, Text::FromByteCount(largest)));
}

AudioClip DecodeWav(std::string_view chunks, size_t largest) {
    WavFormat format;
    // Copies at most 16 bytes: a longer chunk's extra fields are ignored, and a shorter one leaves
    // the remaining fields zero, so a missing sample width is refused below.
    FindChunk(chunks, "fmt ").copy(reinterpret_cast<char*>(&format), sizeof format);
    if (format.Encoding != PlainSamples || format.BitsPerSample != 16) {
        throw FormatError("The WAV file does not hold plain 16-bit samples.");
    }
    const std::string_view data = FindChunk(chunks, "data");
    if (data.size() > largest) {
        ThrowTooLarge("WAV", largest);
    }
    AudioClip clip{.SampleRate = static_cast<int>(format.SampleRate), .Channels = format.Channels};
    // Halving drops an odd last byte, and the copy below is cut to match.
    clip.Samples.resize(data.size() / 2);
    data.copy(reinterpret_cast<char*>(clip.Samples.data()), clip.Samples.size() * 2);
    return clip;
}

/// All that the decoder may set aside for one stream: its tables and the buffers of its blocks
/// take a few hundred kilobytes for what an encoder makes, and a file's header can ask for
/// gigabytes. Taken before the stream is opened, so the account holds it while it decodes.
constexpr int VorbisDecoderBytes = 4 << 20;

[[noreturn]] void ThrowVorbisNeedsMore() {
    throw UnpacksTooLargeError(fmt::format("The Ogg Vorbis file needs more than {} to decode.",
                                           Text::FromByteCount(VorbisDecoderBytes)));
}

AudioClip DecodeVorbis(std::string_view bytes, size_t largest) {
    // Declared before the decoder so that it is freed after it: the decoder lives inside this
    // buffer until it is closed.
    const auto memory = std::make_unique_for_overwrite<char[]>(VorbisDecoderBytes);
    const stb_vorbis_alloc buffer{memory.get(), VorbisDecoderBytes};
    int error = 0;
    const std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> decoder(
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()), &error, &buffer),
        &stb_vorbis_close);
    if (!decoder) {
        if (error == VORBIS_outofmem) {
            ThrowVorbisNeedsMore();
        }
        throw FormatError("The Ogg Vorbis file is damaged.");
    }
    const stb_vorbis_info info = stb_vorbis_get_info(decoder.get());
    AudioClip clip{.SampleRate = static_cast<int>(info.sample_rate), .Channels = info.channels};
    if (clip.Channels < 1 || clip.Channels > 2) {
        // Left without samples for Decode to refuse; the block below is sized for one or two
        // channels.
        return clip;
    }
    // A few kilobytes of silence can last for hours, so the samples are counted as they come
    // rather than trusted to the length that the file states.
    constexpr int BlockFrames = 4096;
    std::vector<short> block(static_cast<size_t>(BlockFrames) * clip.Channels);
    for (;;) {
        // Takes the block's size in shorts but returns frames: a full stereo block is 8192 shorts
        // and 4096 frames.
        const int frames = stb_vorbis_get_samples_short_interleaved(
            decoder.get(), clip.Channels, block.data(), static_cast<int>(block.size()));
        if (frames <= 0) {
            // The decoder takes what a block needs from the same buffer as it goes.
            if (stb_vorbis_get_error(decoder.get()) == VORBIS_outofmem) {
                ThrowVorbisNeedsMore();
            }
            return clip;
        }
        const size_t count = static_cast<size_t>(frames) * clip.Channels;
        if ((clip.Samples.size() + count) * sizeof(int16_t) > largest) {
            ThrowTooLarge("Ogg Vorbis", largest);
        }
        clip.Samples.insert(clip.Samples.end(), block.begin(), block.begin() + count);
    }
}

}  // namespace

AudioClip AudioClip::Decode(std::string_view bytes, size_t largest) {
    // A caller can lower the limit but not raise it.
    largest = std::min(largest, LargestSampleBytes);
    const bool isWav =
        bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WAVE";
    if (!isWav && !bytes.starts_with("OggS")) {
        throw FormatError("This is neither a WAV nor an Ogg Vorbis file.");
    }
    AudioClip clip = isWav ? DecodeWav(bytes.substr(12), largest) : DecodeVorbis(bytes, largest);
    if (clip.Channels < 1 || clip.Channels > 2 || clip.SampleRate <= 0) {
        throw FormatError("The sound is not mono or stereo, or has no sample rate.");
    }
    // Drops an incomplete last frame: 7 stereo samples become 7 / 2 * 2 = 6. The check above has
    // ruled out a division by zero.
    clip.Samples.resize(clip.Samples.size() / clip.Channels * clip.Channels);
    return clip;
}

std::string AudioClip::ToWav() const {
    const WavFormat format{.Encoding = PlainSamples,
                           .Channels = static_cast<uint16_t>(Channels),
                           .SampleRate = static_cast<uint32_t>(SampleRate),
                           .BytesPerSecond = static_cast<uint32_t>(SampleRate * Channels * 2),
                           .BytesPerFrame = static_cast<uint16_t>(Channels * 2),
                           .BitsPerSample = 16};
    // 16-bit samples and the 16-byte format keep every body even, as Chunk needs.
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", BytesOf(&format)) +
                             Chunk("data", BytesOf(Samples.data(), Samples.size())));
}

}  // namespace Platform
