/*
 * Wraps a std::array of eight items and sends both index operators through one check, since
 * std::array's own operator[] makes none.
 */
#pragma once

#include <fmt/format.h>

#include <array>

#include "platform/core/Errors.h"

namespace QELM::Engine::Common {

/// Eight slots inside a component record. Any other index throws an ArgumentOutOfRangeError.
template <typename T>
class BlittableArray8 {
public:
    static constexpr int SizeLimit = 8;

    T& operator[](int index) { return m_items[Checked(index)]; }
    const T& operator[](int index) const { return m_items[Checked(index)]; }

private:
    static int Checked(int index) {
        if (index < 0 || index >= SizeLimit) {
            throw Platform::ArgumentOutOfRangeError(
                fmt::format("Index {0} is out of range [0, {1})", index, SizeLimit));
        }
        return index;
    }

    // The braces value-initialise the slots, so numbers start at zero and pointers at null.
    std::array<T, SizeLimit> m_items{};
};

}  // namespace QELM::Engine::Common
