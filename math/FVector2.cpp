/*
 * Lifts a ground-plane vector into world space and writes it as text, through ComponentText for
 * strings and component by component for streams.
 */
#include "math/FVector2.h"

#include <ostream>

#include "math/ComponentText.h"
#include "math/FVector.h"

namespace QELM::Engine::Common::FixedPointMath {

FVector FVector2::x0y() const {
    return {x, 0, y};
}

std::string FVector2::ToString() const {
    return ComponentText({x, y});
}

std::ostream& operator<<(std::ostream& stream, FVector2 vector) {
    return stream << "(" << vector.x << ", " << vector.y << ")";
}

}  // namespace QELM::Engine::Common::FixedPointMath
