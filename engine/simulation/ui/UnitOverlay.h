#pragma once

#include "engine/components/BehaviorComponents.h"
#include "engine/components/Components.h"

namespace QELM::Engine {

class DebugCanvas;
class WeaponData;

/// A unit's path, ranges and radii, drawn for one frame as far as the developer's switches ask.
class UnitOverlay {
public:
    UnitOverlay(DebugCanvas& canvas, const EntityManager& entities, Entity unit);

    void Draw(const WeaponData& weapons) const;

private:
    void DrawWeaponRanges(const WeaponData& weapons) const;
    void DrawRange(FP range, Color color) const;
    void DrawBehaviorRadii(const BehaviorComponent& behavior) const;
    void DrawCircle(const Vector3& center, const Vector3& orientation, FP radius, Color color,
                    bool faint = false) const;

    DebugCanvas& m_canvas;
    const EntityManager& m_entities;
    Entity m_unit;
    Vector3 m_center;
    Vector3 m_orientation;
    FP m_radius;
};

}  // namespace QELM::Engine
