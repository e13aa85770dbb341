/*
 * Fills the level's catalogs and settings from one data file, validates them, and keeps the result
 * of the usage analysis. The steps build on each other: loading comes first, then validation, then
 * the analysis, whose sets `NotUsed` compares with the lists of resources that the level has.
 */
#include "engine/data/SharedData.h"

#include <algorithm>

#include "engine/data/UsedResourceAnalayzer.h"

namespace QELM::Engine {
namespace {

template <typename Settings>
std::optional<Settings> CopyIf(bool present, const Settings& settings) {
    // The caller passes the presence separately because a protobuf getter returns a default
    // message for an unset field, which looks the same as one that was set to defaults.
    return present ? std::optional(settings) : std::nullopt;
}

}  // namespace

SharedData::SharedData() = default;
SharedData::~SharedData() = default;

void SharedData::LoadCatalogs(std::shared_ptr<const Proto::DataFile> file) {
    // The file is stored before the catalogs load, so that what they point into is already owned
    // here.
    m_file = std::move(file);
    GameData* const catalogs[] = {
        &UnitTypeData,
        &ActorData,
        &WeaponData,
        &EffectData,
        &BehaviorData,
        &UpgradeData,
        &DataUpgradeData,
        &UnitSpawnPatternData,
        &SpawnWaveData,
        &AbilityData,
        &MoverData,
        &ValidatorData,
        &ExpressionData,
        &ActorEventMacroData,
        &SpawnGroupPatternData,
        &SpawnWaveData,
    };
    for (GameData* catalog : catalogs) {
        catalog->Load(*m_file);
    }
    CameraSettings = CopyIf(m_file->has_camera_settings(), m_file->camera_settings());
    MusicSettings = CopyIf(m_file->has_music_settings(), m_file->music_settings());
    WeatherSettings = CopyIf(m_file->has_weather_settings(), m_file->weather_settings());
    TriggerSettings = CopyIf(m_file->has_trigger_settings(), m_file->trigger_settings());
    InGameSettings = CopyIf(m_file->has_ingame_settings(), m_file->ingame_settings());
}

bool SharedData::ValidateCatalogs() {
    // The groups come after the waves, which add to them.
    GameData* const catalogs[] = {
        &UnitTypeData,          &EffectData,    &ActorData,     &WeaponData,
        &UnitSpawnPatternData,  &WaypointsData, &SpawnWaveData, &AbilityData,
        &ValidatorData,         &BehaviorData,  &UpgradeData,   &DataUpgradeData,
        &SpawnGroupPatternData,
    };
    bool valid = true;
    for (GameData* catalog : catalogs) {
        // `&=` does not short-circuit, so the remaining catalogs are validated after one has
        // failed, and one run reports the errors of them all.
        valid &= catalog->Validate(*this);
    }
    if (!valid) {
        Log::Error("Game data has errors. The game may not run correctly!");
    }
    return valid;
}

const SharedData::ResourceSets& SharedData::CollectUsedResources() {
    UsedResourceAnalayzer::Result result = UsedResourceAnalayzer::Analyze(*this);
    // Each set is replaced, not added to, so a second call leaves nothing of the first. The
    // reference returned below is to the member and shows the new content too.
    UsedResources = std::move(result.UsedResources);
    UsedUnits = std::move(result.UsedUnits);
    UsedEffects = std::move(result.UsedEffects);
    UsedBehaviors = std::move(result.UsedBehaviors);
    return UsedResources;
}

bool SharedData::NotUsed(const ActorResource& resource) const {
    const auto used = UsedResources.find(resource.ResourceType);
    // A use is looked up by type and name together: a sound and a particle animation of the same
    // name are separate resources.
    if (used != UsedResources.end() && used->second.contains(resource.Name)) {
        return false;
    }
    const auto listedIn = [&](const NameList& names) {
        // While a list is null nothing counts as listed, so before the art is loaded the answer is
        // false for every resource.
        return names && std::ranges::find(*names, resource.Name) != names->end();
    };
    switch (resource.ResourceType) {
        case ActorResourceType::GpuAnimation: return listedIn(GpuAnimationNames);
        case ActorResourceType::BeamAnimation: return listedIn(BeamAnimationNames);
        case ActorResourceType::ParticleAnimation: return listedIn(ParticleAnimationNames);
        case ActorResourceType::Sound: return listedIn(SoundNames);
        // Other types have no list to compare with, so false here does not mean that the resource
        // is used.
        default: return false;
    }
}

}  // namespace QELM::Engine
