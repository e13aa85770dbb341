#include "platform/core/Bound.h"

#include <fmt/format.h>

#include <vector>

namespace Platform {
namespace {

// Bounds come into being during static initialisation, in whatever order the sources are linked.
std::vector<Bound*>& Registry() {
    static std::vector<Bound*> bounds;
    return bounds;
}

}  // namespace

Bound::Bound(std::string_view name, uint64_t figure, std::string_view unit)
    : m_name(name), m_unit(unit), m_figure(figure) {
    Registry().push_back(this);
}

std::string Bound::FigureText() const {
    constexpr uint64_t MiB = uint64_t{1} << 20;
    if (m_unit == "bytes" && m_figure % MiB == 0) {
        return fmt::format("{} MiB", m_figure / MiB);
    }
    return fmt::format("{} {}", m_figure, m_unit);
}

std::span<Bound* const> Bound::All() {
    return Registry();
}

}  // namespace Platform
