/*
 * Scans a position's elements in order and stops at the first number that lies outside the world.
 */
#include "engine/common/WorldExtent.h"

#include <cmath>

namespace QELM::Engine::Common {

std::optional<double> CoordinateBeyondWorld(const Platform::Json& point) {
    if (!point.is_array()) {
        return std::nullopt;
    }
    for (const Platform::Json& element : point) {
        if (element.is_number()) {
            const double value = element.get<double>();
            // The bound itself passes: -10000 is accepted, 10000.5 is returned. NaN fails every
            // comparison, hence the separate test.
            if (!std::isfinite(value) || std::abs(value) > WorldExtent) {
                return value;
            }
        }
    }
    return std::nullopt;
}

}  // namespace QELM::Engine::Common
