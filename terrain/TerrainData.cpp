/*
 * Converts between the engine's types and the plain records, and rounds what is exported.
 */
#include "terrain/TerrainData.h"

#include "terrain/units/Unit.h"

namespace QM::TerrainData {

// The engine's matrix is indexed by column, so M03 comes from `m[3].x`; ToMatrix4X4 undoes this.
FMatrix FMatrix::From(const Platform::Matrix4& m) {
    return {m[0].x, m[1].x, m[2].x, m[3].x, m[0].y, m[1].y, m[2].y, m[3].y,
            m[0].z, m[1].z, m[2].z, m[3].z, m[0].w, m[1].w, m[2].w, m[3].w};
}

Platform::Matrix4 FMatrix::ToMatrix4X4() const {
    return {{M00, M10, M20, M30}, {M01, M11, M21, M31}, {M02, M12, M22, M32}, {M03, M13, M23, M33}};
}

SerializableUnit::SerializableUnit(const QELM::KXEditor::Unit& unit)
    : UnitName(unit.UnitId),
      Position{unit.Position.x, unit.Position.y, unit.Position.z},
      Rotation{unit.Rotation.x, unit.Rotation.y, unit.Rotation.z, unit.Rotation.w} {
    std::ranges::transform(Position, Position.begin(), RoundForExport);
    std::ranges::transform(Rotation, Rotation.begin(), RoundForExport);
}

float RoundForExport(float value) {
    // Halves go to even under the default rounding mode: 0.125 becomes 12.5, then 12, and gives
    // 0.12.
    return static_cast<float>(std::nearbyint(value * 100.0) / 100);
}

}  // namespace QM::TerrainData
