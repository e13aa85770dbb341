/*
 * Decodes the binary values of a raw animation file from a byte view. ReadBytes is the one place
 * that moves the position, and it checks the length first, so the other reads inherit that check.
 * Each failure goes through Fail, which adds the position reached.
 */
#include "animation/models/RawAnimationReader.h"

#include <bit>

#include "platform/core/Errors.h"

namespace QM_AnimationSystem {

int RawAnimationReader::ReadInt32() {
    uint32_t value = 0;
    int shift = 0;
    // Lowest byte first, whatever the machine's own order: 2C 01 00 00 gives 0x2C + (0x01 << 8) =
    // 300.
    for (const uint32_t byte : ReadBytes(4)) {
        value |= byte << shift;
        shift += 8;
    }
    return static_cast<int>(value);
}

float RawAnimationReader::ReadSingle() {
    return std::bit_cast<float>(ReadInt32());
}

bool RawAnimationReader::ReadBoolean() {
    return ReadBytes(1)[0] != 0;
}

std::string RawAnimationReader::ReadString() {
    // The length comes seven bits to the byte, lowest first; five bytes hold any that can be true.
    uint64_t length = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const uint64_t byte = ReadBytes(1)[0];
        length |= (byte & 0x7F) << shift;
        // A byte below 0x80 is the last of the length. AC 02 gives 0x2C + (2 << 7) = 300.
        if (byte < 0x80) {
            const auto text = ReadBytes(length);
            return {text.begin(), text.end()};
        }
    }
    Fail("The length of a name does not end");
}

std::span<const uint8_t> RawAnimationReader::ReadBytes(size_t count) {
    // Compared with what is left, not added to the position, as a huge length could wrap the sum.
    if (count > BytesLeft()) {
        Fail("The file ends early");
    }
    const auto* first = reinterpret_cast<const uint8_t*>(m_bytes.data()) + m_position;
    m_position += count;
    return {first, count};
}

int RawAnimationReader::ReadCount(size_t itemBytes) {
    const int count = ReadInt32();
    // The sign is tested before the cast, which would turn a negative count into a huge one.
    if (count < 0 || static_cast<size_t>(count) > BytesLeft() / itemBytes) {
        Fail(fmt::format("A count of {} does not fit the {} bytes left", count, BytesLeft()));
    }
    return count;
}

void RawAnimationReader::Fail(std::string_view fault) const {
    throw Platform::FormatError(fmt::format("{}, at byte {}.", fault, m_position));
}

Matrix4 AnimationUtils::ReadMatrix(RawAnimationReader& reader) {
    Matrix4 matrix;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            matrix[column][row] = reader.ReadSingle();
        }
    }
    return matrix;
}

}  // namespace QM_AnimationSystem
