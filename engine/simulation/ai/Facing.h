#pragma once

#include <optional>

#include "engine/simulation/ai/AiContext.h"

namespace QELM::Engine::Ai {

/// The turn toward a point, worked out once for both asking whether the unit faces it and turning.
class Facing {
public:
    Facing(const AiUnit& unit, const FVector& location, FP angle, bool is2D = true);

    /// As IsUnitFaceTargetLocation.
    bool Faces() const { return m_faces; }
    /// As TurnTowardTargetPosition.
    bool Turn() const;

private:
    const AiUnit& m_unit;
    std::optional<FQuaternion> m_wanted;
    bool m_faces;
};

}  // namespace QELM::Engine::Ai
