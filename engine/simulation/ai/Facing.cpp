#include "engine/simulation/ai/Facing.h"

#include "engine/simulation/ai/Steering.h"

namespace QELM::Engine::Ai {

Facing::Facing(const AiUnit& unit, const FVector& location, FP angle, bool is2D)
    : m_unit(unit), m_wanted(RotationToward(unit.Position(), location, is2D)) {
    m_faces =
        !m_wanted || FQuaternion::Angle(*m_wanted, unit.Get<RotationComponent>().Value()) <= angle;
}

bool Facing::Turn() const {
    if (m_wanted) {
        m_unit.Get<TurningComponent>().SetTargetRotation(*m_wanted);
    }
    return m_wanted.has_value();
}

}  // namespace QELM::Engine::Ai
