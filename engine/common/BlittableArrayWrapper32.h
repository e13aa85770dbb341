#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"

namespace QELM::Engine::Common {

/// A list of up to 32 values inside a component record. All slots can be read and written whatever
/// the count says, and keep their values when it shrinks. An index outside them throws an
/// ArgumentOutOfRangeError.
template <typename T>
class BlittableArrayWrapper32 {
public:
    static constexpr int Capacity = 32;

    const T& operator[](int index) const { return m_items[Checked(index, "getter")]; }
    void Set(int index, const T& val) { m_items[Checked(index, "setter")] = val; }
    void SetAll(const T& val) { m_items.fill(val); }

    /// How many slots are in use, from the front.
    uint8_t Count() const { return m_count; }
    void SetCount(uint8_t count) { m_count = count; }
    void Clear() { m_count = 0; }

    /// False when the list is full.
    bool Add(const T& val) {
        if (m_count >= Capacity) {
            Platform::Log::Warning("");
            return false;
        }
        m_items[m_count++] = val;
        return true;
    }

    /// False when the list is empty.
    bool RemoveBack() {
        if (m_count == 0) {
            return false;
        }
        --m_count;
        return true;
    }

private:
    static int Checked(int index, std::string_view access) {
        if (index < 0 || index >= Capacity) {
            throw Platform::ArgumentOutOfRangeError(fmt::format(
                "Blittable array wrapper {} index must be within [0,31]. Given {}", access, index));
        }
        return index;
    }

    std::array<T, Capacity> m_items{};
    uint8_t m_count = 0;
};

}  // namespace QELM::Engine::Common
