#pragma once

namespace QELM::Engine {

/// An optional value whose content can be read and written whether or not it counts as present.
template <typename T>
class MyNullable {
public:
    struct NoValue {};

    MyNullable() = default;
    MyNullable(NoValue) {}
    MyNullable(const T& value) : Value(value), m_valueCount(1) {}

    bool HasValue() const { return m_valueCount > 0; }

    T Value{};

private:
    int m_valueCount = 0;
};

}  // namespace QELM::Engine
