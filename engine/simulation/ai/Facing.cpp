#include "engine/simulation/ai/Facing.h"

#include "engine/simulation/ai/Steering.h"

namespace QELM::Engine::Ai {

// Both the turn and the angle depend on nothing but what the memo holds, so the answer is the one
// worked out anew, bit for bit.
Facing::Facing(const AiUnit& unit, const FVector& location, FP angle, bool is2D) : m_unit(unit) {
    FacingMemo& last = unit.World.LastFacing;
    const FVector& from = unit.Position();
    if (!last.Known || last.From != from || last.To != location || last.Is2D != is2D) {
        last = {.From = from,
                .To = location,
                .Is2D = is2D,
                .Wanted = RotationToward(from, location, is2D),
                .Known = true};
    }
    m_wanted = last.Wanted;
    if (!m_wanted) {
        m_faces = true;
        return;
    }
    const FQuaternion& rotation = unit.Get<RotationComponent>().Value();
    if (!last.AngleKnown || last.Rotation != rotation) {
        last.Rotation = rotation;
        last.Angle = FQuaternion::Angle(*m_wanted, rotation);
        last.AngleKnown = true;
    }
    m_faces = last.Angle <= angle;
}

bool Facing::Turn() const {
    if (m_wanted) {
        m_unit.Get<TurningComponent>().SetTargetRotation(*m_wanted);
    }
    return m_wanted.has_value();
}

}  // namespace QELM::Engine::Ai
