#pragma once

#include <span>

#include "animation/models/AnimationInfo.h"

namespace QM_AnimationSystem {

/// Reads the values of a raw animation file one after another. Running off the end, or meeting a
/// count that cannot be true, is a FormatError that says where.
class RawAnimationReader {
public:
    /// The bytes must outlive the reader.
    explicit RawAnimationReader(std::string_view bytes) : m_bytes(bytes) {}

    int ReadInt32();
    float ReadSingle();
    bool ReadBoolean();
    std::string ReadString();
    std::span<const uint8_t> ReadBytes(size_t count);

    /// The number of the items that follow, each of which takes at least `itemBytes`.
    int ReadCount(size_t itemBytes);

    [[noreturn]] void Fail(std::string_view fault) const;

private:
    size_t BytesLeft() const { return m_bytes.size() - m_position; }

    std::string_view m_bytes;
    size_t m_position = 0;
};

namespace AnimationUtils {

/// The file has its matrices row by row.
Matrix4 ReadMatrix(RawAnimationReader& reader);

}  // namespace AnimationUtils
}  // namespace QM_AnimationSystem
