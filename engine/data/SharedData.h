#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/data/PlayerData.h"
#include "engine/data/actors/ActorData.h"
#include "engine/data/catalog/RecordCatalogs.h"
#include "engine/data/effects/EffectData.h"
#include "engine/data/spawning/SpawnData.h"
#include "engine/data/spawning/SpawnGroupPatternData.h"
#include "engine/data/spawning/UnitSpawnPatternData.h"
#include "engine/data/spawning/WaypointsData.h"
#include "engine/data/units/AbilityData.h"
#include "engine/data/units/BehaviorData.h"
#include "engine/data/units/UnitTypeData.h"
#include "engine/data/units/UpgradeData.h"
#include "engine/data/units/WeaponData.h"
#include "engine/data/validators/ValidatorData.h"
#include "platform/core/Json.h"

namespace QELM::Engine {

/// Everything that a battle reads from its level. The loader fills it before the world exists, and
/// it serves one battle: the players' gold and the waves change as that is played.
class SharedData {
public:
    using NameSet = std::set<std::string, std::less<>>;
    /// A type that nothing uses has no entry.
    using ResourceSets = std::map<ActorResourceType, NameSet>;

    class UsedResourceAnalayzer;

    SharedData();
    ~SharedData();

    /// Loads every catalog but the lanes, and copies the settings. The file must have its parents
    /// resolved and its defaults applied. It is kept, since catalog items point into it, and
    /// nobody may change it afterwards.
    void LoadCatalogs(std::shared_ptr<const Proto::DataFile> file);

    /// Validates the catalogs, once, after they and the lanes are loaded. When any fails this says
    /// so in the log and returns false; the level can be played all the same.
    bool ValidateCatalogs();

    /// Works out what the level can come to use, into `UsedResources`, `UsedUnits`, `UsedEffects`
    /// and `UsedBehaviors`. Needs validated catalogs and the initial units.
    const ResourceSets& CollectUsedResources();

    /// Whether the level has this resource although the analysis found no use for it.
    bool NotUsed(const ActorResource& resource) const;

    int RandomSeed = 0;

    Engine::PlayerData PlayerData;
    Engine::AbilityData AbilityData;
    Engine::UnitTypeData UnitTypeData;
    Engine::ActorData ActorData;
    Engine::WeaponData WeaponData;
    Engine::EffectData EffectData;
    Engine::UnitSpawnPatternData UnitSpawnPatternData;
    Engine::WaypointsData WaypointsData;
    SpawnData SpawnWaveData;
    Engine::ValidatorData ValidatorData;
    Engine::BehaviorData BehaviorData;
    Engine::UpgradeData UpgradeData;
    Engine::DataUpgradeData DataUpgradeData;
    Engine::MoverData MoverData;
    Engine::ExpressionData ExpressionData;
    Engine::ActorEventMacroData ActorEventMacroData;
    Engine::SpawnGroupPatternData SpawnGroupPatternData;

    std::optional<Proto::CameraSettings> CameraSettings;
    std::optional<Proto::MusicSettings> MusicSettings;
    std::optional<Proto::WeatherSettings> WeatherSettings;
    std::optional<Proto::TriggerSettings> TriggerSettings;
    std::optional<Proto::InGameSettings> InGameSettings;

    /// Action definitions of selectable unit types. No loader fills this yet.
    std::optional<Platform::Json> SelectableActionData;
    /// "GameEntityList.json": the initial units.
    std::optional<Platform::Json> GameEntityJsonData;
    /// The trigger scripts of all modules, joined.
    std::string ScriptData;

    ResourceSets UsedResources;
    /// The trigger script may create only what is in these.
    NameSet UsedUnits;
    NameSet UsedEffects;
    NameSet UsedBehaviors;

    /// The resources that exist for the level, used or not: the lists of the level's resource
    /// collection itself, which these keep alive. Null until the art is loaded.
    using NameList = std::shared_ptr<const std::vector<std::string>>;
    NameList GpuAnimationNames;
    NameList ParticleAnimationNames;
    NameList BeamAnimationNames;
    NameList SoundNames;

private:
    std::shared_ptr<const Proto::DataFile> m_file;
};

}  // namespace QELM::Engine
