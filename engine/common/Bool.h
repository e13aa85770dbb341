#pragma once

#include <cstdint>
#include <string>

namespace QELM::Engine::Common {

/// The flag type of component records: one byte, whatever the compiler makes of a bool.
class Bool {
public:
    constexpr Bool() = default;
    constexpr Bool(bool value) : m_value(value ? 1 : 0) {}

    /// Comparisons go through this too.
    constexpr operator bool() const { return m_value != 0; }

    constexpr bool Equals(Bool other) const { return m_value == other.m_value; }
    constexpr int GetHashCode() const { return m_value; }
    std::string ToString() const { return *this ? "True" : "False"; }

private:
    uint8_t m_value = 0;
};

}  // namespace QELM::Engine::Common
