#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>

namespace QELM::Engine::Common {

/// An optional value for component records. Only converting from a T makes it hold one.
template <typename T>
class BlittableNullable {
public:
    /// Readable at any time. Writing it leaves HasValue() as it was.
    T Value{};

    constexpr BlittableNullable() = default;
    constexpr BlittableNullable(const T& value) : Value(value), m_hasValue(1) {}

    constexpr bool HasValue() const { return m_hasValue != 0; }
    constexpr void Reset() { *this = BlittableNullable(); }

    std::string ToString() const {
        if (!HasValue()) {
            return "null";
        }
        if constexpr (requires { Value.ToString(); }) {
            return Value.ToString();
        } else {
            return fmt::to_string(Value);
        }
    }

private:
    int32_t m_hasValue = 0;
};

}  // namespace QELM::Engine::Common
