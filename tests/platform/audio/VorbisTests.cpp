#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Errors.h"

namespace Platform {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// Writes values from their lowest bit up, as a Vorbis header packs them.
class BitWriter {
public:
    BitWriter& Put(uint64_t value, int bits) {
        for (int bit = 0; bit < bits; ++bit, ++m_bits) {
            if (m_bits % 8 == 0) {
                m_bytes += '\0';
            }
            m_bytes.back() = static_cast<char>(m_bytes.back() | (value >> bit & 1) << m_bits % 8);
        }
        return *this;
    }
    BitWriter& Text(std::string_view text) {
        for (const char c : text) {
            Put(static_cast<uint8_t>(c), 8);
        }
        return *this;
    }
    std::string Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    size_t m_bits = 0;
};

uint32_t OggCrc(std::string_view bytes) {
    uint32_t crc = 0;
    for (const char byte : bytes) {
        crc ^= uint32_t{static_cast<uint8_t>(byte)} << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = crc << 1 ^ (crc & 0x80000000 ? 0x04c11db7 : 0);
        }
    }
    return crc;
}

/// An Ogg stream of one page a packet, the last page ending the stream.
std::string OggPages(const std::vector<std::string>& packets) {
    std::string stream;
    for (size_t i = 0; i < packets.size(); ++i) {
        const std::string& packet = packets[i];
        const bool last = i + 1 == packets.size();
        BitWriter page;
        page.Text("OggS").Put(0, 8).Put(i == 0 ? 2 : last ? 4 : 0, 8);
        page.Put(i < 3 ? 0 : (i - 2) * 128, 64).Put(1, 32).Put(i, 32).Put(0, 32);
        page.Put(packet.size() / 255 + 1, 8);
        for (size_t lace = 0; lace < packet.size() / 255; ++lace) {
            page.Put(255, 8);
        }
        page.Put(packet.size() % 255, 8);
        std::string bytes = page.Bytes() + packet;
        const uint32_t crc = OggCrc(bytes);
        for (int b = 0; b < 4; ++b) {
            bytes[22 + b] = static_cast<char>(crc >> 8 * b & 0xff);
        }
        stream += bytes;
    }
    return stream;
}

/// A mono stream at 8000 Hz of blocks of 256 samples, and three packets of silence. Its first
/// codebook has `entries` entries, all of one length, which a few bytes say.
std::string Silence(uint32_t entries = 2) {
    BitWriter identity;
    identity.Put(1, 8).Text("vorbis").Put(0, 32).Put(1, 8).Put(8000, 32);
    identity.Put(0, 32).Put(0, 32).Put(0, 32).Put(0x88, 8).Put(1, 8);
    BitWriter comments;
    comments.Put(3, 8).Text("vorbis").Put(0, 32).Put(0, 32).Put(1, 8);
    BitWriter setup;
    setup.Put(5, 8).Text("vorbis").Put(0, 8);
    int length = 0;
    while ((uint64_t{1} << length) < entries) {
        ++length;
    }
    // One codebook, its lengths given as a run of entries of the one length, with no values.
    setup.Put(0x564342, 24).Put(1, 16).Put(entries, 24).Put(1, 1).Put(length - 1, 5);
    setup.Put(entries, length + 1).Put(0, 4);
    // A placeholder time, a floor of no partitions, a residue that codes nothing, one mapping of
    // the channel to them, and one mode of short blocks.
    setup.Put(0, 6).Put(0, 16);
    setup.Put(0, 6).Put(1, 16).Put(0, 5).Put(0, 2).Put(7, 4);
    setup.Put(0, 6).Put(0, 16).Put(0, 24).Put(0, 24).Put(0, 24).Put(0, 6).Put(0, 8).Put(0, 3).Put(
        0, 1);
    setup.Put(0, 6).Put(0, 16).Put(0, 1).Put(0, 1).Put(0, 2).Put(0, 8).Put(0, 8).Put(0, 8);
    setup.Put(0, 6).Put(0, 1).Put(0, 16).Put(0, 16).Put(0, 8).Put(1, 1);
    // An audio packet whose floor is unused is a block of silence.
    const std::string quiet(1, '\0');
    return OggPages({identity.Bytes(), comments.Bytes(), setup.Bytes(), quiet, quiet, quiet});
}

TEST(Vorbis, AStreamDecodesWithinTheDecodersFixedBuffer) {
    const AudioClip clip = AudioClip::Decode(Silence());
    EXPECT_EQ(clip.SampleRate, 8000);
    EXPECT_EQ(clip.Channels, 1);
    EXPECT_FALSE(clip.Samples.empty());
    EXPECT_THAT(clip.Samples, testing::Each(0));
}

TEST(Vorbis, AStreamWhoseTablesWouldPassTheDecodersBufferIsRefusedBeforeTheyAreMade) {
    // A million entries take the decoder about 13 MiB of tables, and their file 30 bytes.
    EXPECT_THAT([] { AudioClip::Decode(Silence(1 << 20)); },
                ThrowsMessage<UnpacksTooLargeError>(
                    HasSubstr("The Ogg Vorbis file needs more than 4 MiB to decode.")));
}

}  // namespace
}  // namespace Platform
