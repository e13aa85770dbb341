/*
 * Keeps the bodies of water beside the two lists they are made from, the levels and the points
 * where the floods start. Those two lists are what gets saved and loaded; a rebuild destroys the
 * bodies and makes them again from the lists. Editing goes through a selected index and a handle
 * to its body. The tile map has to be set before bodies are added, because each is handed the map
 * at that moment.
 */
#include "terrain/water/WaterManager.h"

#include <fmt/format.h>

#include "terrain/TerrainFile.h"
#include "terrain/TerrainLimits.h"
#include "terrain/tiles/TileMapGenerator.h"

namespace WaterMesh {
namespace {

namespace Data = QM::TerrainData;

// Takes the whole child object along, not just the component.
void DestroyBody(WaterGenerator* body) {
    if (body) {
        Platform::DestroyNow(body->Owner());
    }
}

}  // namespace

void WaterManager::Describe(Platform::FieldTable<WaterManager>& table) {
    table.Field("WaterMaterial", &WaterManager::WaterMaterial);
}

void WaterManager::SetTileMap(TileSystem::TileMapGenerator* tilemap) {
    m_tilemap = tilemap;
}

void WaterManager::ResetManager() {
    DestroyBodies();
    // A new list rather than a cleared one, so a holder of the old list keeps its levels.
    waterLevels = std::make_shared<std::vector<float>>();
    pickLocation.clear();
    _isInit = true;
}

void WaterManager::UnwrapAndApplyData(const std::optional<Data::WaterDataContainer>& waterData) {
    if (!waterData) {
        return;
    }
    // Comes before the reset, so that a throw here leaves the present water standing.
    Data::TerrainFile::Check(*waterData);
    ResetManager();
    waterLevels = waterData->WaterLevels;
    for (size_t i = 0; i < waterLevels->size(); ++i) {
        pickLocation.push_back(waterData->PickLocation[i].ToVector2());
    }
    RegenerateAllWater();
}

Data::WaterDataContainer WaterManager::WrapData() const {
    Data::WaterDataContainer data{waterLevels, {}};
    std::ranges::transform(pickLocation, std::back_inserter(data.PickLocation),
                           Data::FVector2::From);
    return data;
}

void WaterManager::RegenerateAllWater() {
    DestroyBodies();
    int spanned = 0;
    for (size_t i = 0; i < waterLevels->size(); ++i) {
        // The levels are already listed; passing true would lengthen the list that this loop
        // walks.
        AddWater((*waterLevels)[i], false);
        // A running total: bodies of 6 and 9 tiles make 15 at the second test, and tiles under
        // both count twice.
        spanned += waterList[i]->Spread(pickLocation.at(i));
        if (spanned > Data::Limits::MostWaterTiles) {
            // The earlier bodies keep their meshes, and this one stays in the list without a mesh.
            throw Data::Limits::OverLimitError(fmt::format(
                "WaterData: the first {} bodies span {} tiles, but a map's water spans at most {}",
                i + 1, spanned, Data::Limits::MostWaterTiles));
        }
        waterList[i]->BuildMesh();
    }
}

int WaterManager::SpannedTiles() {
    int spanned = 0;
    for (size_t i = 0; i < waterList.size() && i < pickLocation.size(); ++i) {
        spanned += waterList[i]->Spread(pickLocation[i]);
    }
    return spanned;
}

void WaterManager::AddWater(float waterLevel, bool addWaterLevel) {
    auto& body =
        Platform::SceneObject::Create("Water", &GetTransform()).AddComponent<WaterGenerator>();
    body.Init(WaterMaterial);
    body.waterLevel = waterLevel;
    body.SetTileMap(m_tilemap);
    waterList.emplace_back(body);
    if (addWaterLevel) {
        waterLevels->push_back(waterLevel);
        // Keeps the lists equally long; (0, 0) holds until GenerateCurrentWater stores a click.
        pickLocation.emplace_back(0);
    }
}

void WaterManager::DeleteWater(int index) {
    if (!HasBody(index)) {
        return;
    }
    DestroyBody(waterList[index]);
    waterList.erase(waterList.begin() + index);
    waterLevels->erase(waterLevels->begin() + index);
    pickLocation.erase(pickLocation.begin() + index);
    // Later bodies move down one place: with 4 selected, deleting 1 makes the selection 3.
    if (currentSelectedId > index) {
        --currentSelectedId;
    }
}

void WaterManager::SelectCurrentWater(int index) {
    if (QM::IsIndexOf(index, waterList)) {
        currentSelectedId = index;
        currentWater = waterList[index];
    }
}

void WaterManager::GenerateCurrentWater(Platform::Vector2 clickPoint) {
    if (currentWater && HasBody(currentSelectedId)) {
        // Picks up a level that was edited in the list since the last flood.
        currentWater->waterLevel = (*waterLevels)[currentSelectedId];
        pickLocation[currentSelectedId] = clickPoint;
        currentWater->GenerateWaterMesh(clickPoint);
    }
}

void WaterManager::RemoveCurrentSelectWater() {
    if (currentWater) {
        DeleteWater(currentSelectedId);
        currentSelectedId = 0;
    }
}

void WaterManager::CheckAndPerformRegenerate() {
    // Cleared before the rebuild, so one that throws is not tried again at the next call.
    if (std::exchange(isNeedRegenerate, false)) {
        RegenerateAllWater();
    }
}

bool WaterManager::HasBody(int index) const {
    return QM::IsIndexOf(index, waterList) && QM::IsIndexOf(index, *waterLevels) &&
           QM::IsIndexOf(index, pickLocation);
}

void WaterManager::DestroyBodies() {
    // The member is emptied before the first body is destroyed, so it holds no body that is on its
    // way out.
    std::ranges::for_each(std::exchange(waterList, {}), DestroyBody);
}

void WaterManager::SetGizmoShown(int index, bool shown) {
    if (QM::IsIndexOf(index, waterList) && waterList[index]) {
        waterList[index]->showGizmo = shown;
    }
}

}  // namespace WaterMesh
