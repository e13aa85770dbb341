/*
 * Holds the units placed on a map, reads them from and writes them to the map's units section, and
 * draws their previews. AddUnit and RemoveUnit both find a spot through SelectUnit, so the unit
 * that blocks a new one is also the one that a removal there takes away.
 */
#include "terrain/units/UnitPlacement.h"

#include "terrain/TerrainFile.h"

namespace QELM::KXEditor {
namespace {

using Platform::Vector3;

/// Older maps spell the tower slot in two other ways.
std::string CurrentName(const std::string& name) {
    // Applied on loading, so WrapData writes the current name back.
    return name == "Towersolot" || name == "TowerSlot" ? "Tower Slot" : name;
}

}  // namespace

void Unit::Describe(Platform::FieldTable<Unit>& table) {
    table.Field("UnitId", &Unit::UnitId)
        .Field("Position", &Unit::Position)
        .Field("Rotation", &Unit::Rotation);
}

void UnitPlacement::Describe(Platform::FieldTable<UnitPlacement>& table) {
    table.Field("UnitList", &UnitPlacement::UnitList);
}

// The list is emptied first, so a missing section, or a Check that throws, leaves no units of the
// previous map.
void UnitPlacement::UnwrapAndApplyData(
    const std::optional<QM::TerrainData::UnitsDataContainer>& section) {
    Init();
    if (!section) {
        return;
    }
    QM::TerrainData::TerrainFile::Check(*section);
    for (const auto& [name, at, turn] : section->UnitsData) {
        const auto rotation = Platform::FromXyzw(turn[0], turn[1], turn[2], turn[3]);
        UnitList.push_back(
            {CurrentName(name), {at[0], at[1], at[2]}, Platform::Normalized(rotation)});
    }
}

QM::TerrainData::UnitsDataContainer UnitPlacement::WrapData() const {
    return {std::vector<SerializableUnit>(UnitList.begin(), UnitList.end())};
}

void UnitPlacement::AddUnit(std::string unitId, const Vector3& position,
                            const Platform::Quaternion& rotation) {
    if (SelectUnit(position, SpotRadius) < 0) {
        UnitList.push_back({std::move(unitId), position, rotation});
    }
}

// Runs from the back, so that the unit added last wins where several are near. A distance of
// exactly `minDist` does not count.
int UnitPlacement::SelectUnit(const Vector3& position, float minDist) const {
    for (int i = static_cast<int>(UnitList.size()) - 1; i >= 0; --i) {
        if (Platform::Length(Platform::ToGround(UnitList[i].Position - position)) < minDist) {
            return i;
        }
    }
    return -1;
}

void UnitPlacement::RemoveUnit(const Vector3& location) {
    if (const int index = SelectUnit(location, SpotRadius); index >= 0) {
        UnitList.erase(UnitList.begin() + index);
    }
}

// The names are taken by value, so a caller may pass a UnitId out of UnitList itself, which the
// loop overwrites.
void UnitPlacement::ReplaceAll(std::string originUnitId, std::string newUnitId) {
    for (Unit& unit : UnitList) {
        if (unit.UnitId == originUnitId) {
            unit.UnitId = newUnitId;
        }
    }
}

void UnitPlacement::OnDrawGizmos(Platform::Gizmos& gizmos) const {
    for (const Unit& unit : UnitList) {
        const auto preview = CachedUnitMeshes.find(unit.UnitId);
        // Types without a preview, or with a null mesh, are not drawn.
        if (preview == CachedUnitMeshes.end() || !preview->second.second) {
            continue;
        }
        const bool isEnhanced = unit.UnitId.find("Enhanced") != std::string::npos;
        gizmos.Tint = isEnhanced ? Platform::Color::Red : Platform::Color::White;
        gizmos.DrawMesh(*preview->second.second,
                        Platform::Compose(unit.Position, unit.Rotation, Vector3(1)));
    }
}

}  // namespace QELM::KXEditor
