#pragma once

#include <vector>

#include "engine/data/catalog/DataReference.h"
#include "engine/data/effects/EffectBase.h"
#include "engine/data/units/UnitFilter.h"

/// One class for each kind of effect. A link to another effect is null when the record names none
/// or an unknown one.
namespace QELM::Engine {

/// Only the placeholder at id 0.
struct EffectNone final : EffectOfKind<EffectType::None> {};

struct EffectSet final : EffectOfKind<EffectType::Set> {
    /// Never holds null: unknown names are left out.
    std::vector<const EffectBase*> EffectList;
};

struct EffectLaunchMissile final : EffectOfKind<EffectType::LaunchMissile> {
    Engine::EffectTargetType EffectTargetType{};
    DataReference MissileUnit;
    DataReference Mover;
    const EffectBase* MissileEffect = nullptr;
    const EffectBase* StartEffect = nullptr;
};

struct EffectDamage final : EffectOfKind<EffectType::Damage> {
    static constexpr Engine::EffectTargetType EffectTargetType = Engine::EffectTargetType::Unit;

    FP DamageAmount{};
};

struct EffectAreaSearch final : EffectOfKind<EffectType::AreaSearch> {
    using IncludeFlags = Engine::Proto::EffectAreaSearch::IncludeFlags;

    Engine::EffectTargetType EffectTargetType{};
    IncludeFlags CasterFlag{};
    IncludeFlags SourceFlag{};
    IncludeFlags TargetFlag{};
    UnitFilter SearchFilter;
    /// Has no shape set when the record has none.
    Engine::Proto::AreaSearchType AreaSearchType;
    int MaxUnitCount = 0;
    /// Applied when the search finds nobody.
    const EffectBase* MissingEffect = nullptr;
};

struct EffectPersistent final : EffectOfKind<EffectType::Persistent> {
    /// One slot for each name of the record, null where the name is unknown.
    std::vector<const EffectBase*> PeriodicEffects;
    const EffectBase* StartEffect = nullptr;
};

struct EffectKill final : EffectOfKind<EffectType::Kill> {};

struct EffectSpawn final : EffectOfKind<EffectType::Spawn> {
    DataReference Unit;
    int Count = 0;
    /// Applied to each new unit.
    DataReference Effect;
};

struct EffectSpawnTroop final : EffectOfKind<EffectType::SpawnTroop> {
    /// Whether `Count` is the size to fill the troop up to, rather than the number to add.
    bool SpawnUpTo = false;
    DataReference Unit;
    int Count = 0;
    FVector PositionOffset{};
};

/// What the two morphs share.
template <EffectType Type>
struct EffectMorphOfKind final : EffectOfKind<Type> {
    EffectMorphOfKind(DataReference target, bool preserveHealth, bool preserveMana)
        : TargetEntityRef(std::move(target)),
          PreserveHealthPercentage(preserveHealth),
          PreserveManaPercentage(preserveMana) {}

    /// The unit type to turn into.
    DataReference TargetEntityRef;
    bool PreserveHealthPercentage;
    bool PreserveManaPercentage;
};

using EffectMorph = EffectMorphOfKind<EffectType::Morph>;
using EffectMorphTroop = EffectMorphOfKind<EffectType::MorphTroop>;

/// What applying and removing a behaviour share.
template <EffectType Type>
struct EffectBehaviorOfKind final : EffectOfKind<Type> {
    explicit EffectBehaviorOfKind(std::string behavior) : PassiveBehavior(std::move(behavior)) {}

    DataReference PassiveBehavior;
};

using EffectApplyBehavior = EffectBehaviorOfKind<EffectType::ApplyBehavior>;
using EffectRemoveBehavior = EffectBehaviorOfKind<EffectType::RemoveBehavior>;

struct EffectApplyTag final : EffectOfKind<EffectType::ApplyTag> {};
struct EffectRemoveTag final : EffectOfKind<EffectType::RemoveTag> {};

struct EffectSwitch final : EffectOfKind<EffectType::SwitchEffect> {
    struct EffectCase {
        DataReference Effect;
        /// Has an empty name in a case that always holds.
        DataReference Validator;
        Engine::Proto::EffectSwitch::EffectCase Proto;
    };

    std::vector<EffectCase> Cases;
};

struct EffectSetWaypoints final : EffectOfKind<EffectType::SetWaypoints> {
    /// The kind's own message; `EffectBase::Proto` is the whole record.
    Engine::Proto::EffectSetWaypoints Proto;
    /// Empty unless the record picks its lane by name.
    DataReference Waypoints;
    bool UseNaturalDispersal = false;
};

struct EffectDisengage final : EffectOfKind<EffectType::Disengage> {
    /// The kind's own message; `EffectBase::Proto` is the whole record.
    Engine::Proto::EffectDisengage Proto;
};

struct EffectSell final : EffectOfKind<EffectType::Sell> {
    EffectSell(Engine::Proto::ValueType valueType, FP refund, bool unitCostOnly)
        : ValueType(valueType), Refund(refund), UnitCostOnly(unitCostOnly) {}

    Engine::Proto::ValueType ValueType;
    FP Refund;
    bool UnitCostOnly;
};

struct EffectHeal final : EffectOfKind<EffectType::Heal> {
    Engine::Proto::ValueType ValueType{};
    FP HealAmount{};
};

struct EffectAddGold final : EffectOfKind<EffectType::AddGold> {
    explicit EffectAddGold(FP amount) : Amount(amount) {}

    FP Amount;
};

struct EffectTeleport final : EffectOfKind<EffectType::Teleport> {};

struct EffectTeleportAlongWaypoint final : EffectOfKind<EffectType::TeleportAlongWaypoint> {
    explicit EffectTeleportAlongWaypoint(FP alongLane) : distance(alongLane) {}

    /// World units along the lane.
    FP distance;
};

struct EffectSetRallyPoint final : EffectOfKind<EffectType::SetRallyPoint> {};

/// Applies an effect to the units of a search, one step after another. Validation sets the links.
struct EffectEnumerateUnitList final : EffectOfKind<EffectType::EnumerateUnitList> {
    const EffectAreaSearch* SearchEffect = nullptr;
    const EffectBase* ImpactEffect = nullptr;
    DataReference ValidatorRef;
    Engine::Proto::EffectEnumerateUnitList::IterationModes IterationMode{};
    bool RepeatList = false;
    int StepCount = 0;
    /// Seconds.
    FP StepDelay{};
    /// Whether each step's source is the target of the step before.
    bool UpdateSource = false;
};

struct EffectSetBounty final : EffectOfKind<EffectType::SetBounty> {
    FP Amount{};
};

struct EffectModifyUnitProperty final : EffectOfKind<EffectType::ModifyUnitProperty> {
    Engine::Proto::ValueType ValueType{};
    FP Amount{};
};

struct EffectRemove final : EffectOfKind<EffectType::Remove> {};
struct EffectStop final : EffectOfKind<EffectType::Stop> {};

}  // namespace QELM::Engine
