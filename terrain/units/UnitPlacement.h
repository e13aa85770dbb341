#pragma once

#include <map>

#include "platform/render/Gizmos.h"
#include "platform/scene/SceneObject.h"
#include "terrain/TerrainData.h"
#include "terrain/units/Unit.h"

namespace QELM::KXEditor {

using QM::TerrainData::SerializableUnit;

/// The units placed on a map. A battle does not read them: it starts with those of
/// "GameEntityList.json", which is exported from this list.
class UnitPlacement : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<UnitPlacement>& table);

    void Init() { UnitList.clear(); }
    void UnwrapAndApplyData(const std::optional<QM::TerrainData::UnitsDataContainer>& section);
    QM::TerrainData::UnitsDataContainer WrapData() const;

    /// Units nearer to each other than this count as standing on one spot.
    static constexpr float SpotRadius = 0.4f;

    /// Does nothing where a unit stands already.
    void AddUnit(std::string unitId, const Platform::Vector3& position,
                 const Platform::Quaternion& rotation);

    /// The index of the last unit that is nearer than `minDist`, heights aside; -1 for none.
    int SelectUnit(const Platform::Vector3& position, float minDist) const;
    void RemoveUnit(const Platform::Vector3& location);
    void ReplaceAll(std::string originUnitId, std::string newUnitId);

    void OnDrawGizmos(Platform::Gizmos& gizmos) const;

    std::vector<Unit> UnitList;

    /// A name and a preview mesh by unit type, for the editor to fill.
    std::map<std::string, std::pair<std::string, std::shared_ptr<Platform::Mesh>>> CachedUnitMeshes;
};

}  // namespace QELM::KXEditor
