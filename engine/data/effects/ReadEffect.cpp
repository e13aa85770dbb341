/*
 * Turns one protobuf effect record into an object of the matching effect class. `ReadEffect` calls
 * `ReadKind`, which switches on the kind the record holds and either builds the object on the spot
 * or hands the kind's own message to a `Read` overload; then it stamps the name and a copy of the
 * whole record on the result. What a record names stays a bare name here, and `ResolveEffect`
 * looks it up later. Some faults give null and drop the effect, while others are only logged and
 * the object is still returned.
 */
#include "engine/data/effects/ReadEffect.h"

#include <optional>

#include "engine/data/effects/Effects.h"

namespace QELM::Engine {
namespace {

using EffectPointer = std::unique_ptr<EffectBase>;

// An empty result means the number is unknown, which differs from `EffectTargetType::None`, a
// valid answer. Callers must therefore test the optional itself and give up on the effect only
// when it is empty.
std::optional<EffectTargetType> ReadTargetType(Proto::EffectTargetType::Type type,
                                               std::string_view effectName) {
    switch (type) {
        case Proto::EffectTargetType::NONE: return EffectTargetType::None;
        case Proto::EffectTargetType::UNIT: return EffectTargetType::Unit;
        case Proto::EffectTargetType::LOCATION: return EffectTargetType::Location;
        case Proto::EffectTargetType::UNIT_OR_LOCATION: return EffectTargetType::UnitOrLocation;
        default:
            Log::Error("Effect Data Error: Unknown effect target type <{}> of effect <{}>.",
                       static_cast<int>(type), effectName);
            return std::nullopt;
    }
}

EffectPointer Read(const Proto::EffectLaunchMissile& record, std::string_view name) {
    const auto targetType = ReadTargetType(record.target_type(), name);
    if (!targetType) {
        return nullptr;
    }
    auto effect = std::make_unique<EffectLaunchMissile>();
    effect->EffectTargetType = *targetType;
    effect->MissileUnit = DataReference(record.missile_unit());
    effect->Mover = DataReference(record.mover());
    return effect;
}

// The target type is not read because `EffectDamage` fixes it to a unit for the whole class.
EffectPointer Read(const Proto::EffectDamage& record) {
    auto effect = std::make_unique<EffectDamage>();
    effect->DamageAmount = FP(record.damage_amount());
    return effect;
}

EffectPointer Read(const Proto::EffectAreaSearch& record, std::string_view name) {
    const auto targetType = ReadTargetType(record.target_type(), name);
    if (!targetType) {
        return nullptr;
    }
    // A missing shape is logged but does not stop the read. The effect then carries an
    // `AreaSearchType` with no case set, so code that switches on the shape has to expect that.
    if (record.area_search_type().oneof_area_search_type_case() ==
        Proto::AreaSearchType::ONEOF_AREA_SEARCH_TYPE_NOT_SET) {
        Log::Error("Effect Data Load Error: missing area search type.");
    }
    auto effect = std::make_unique<EffectAreaSearch>();
    effect->EffectTargetType = *targetType;
    effect->CasterFlag = record.caster();
    effect->SourceFlag = record.source();
    effect->TargetFlag = record.target();
    effect->SearchFilter = UnitFilterExtensions::ToUnitFilter(record.filter());
    effect->AreaSearchType = record.area_search_type();
    effect->MaxUnitCount = record.max_unit_count();
    return effect;
}

EffectPointer Read(const Proto::EffectSpawn& record) {
    auto effect = std::make_unique<EffectSpawn>();
    effect->Unit = DataReference(record.unit());
    effect->Count = record.count();
    effect->Effect = DataReference(record.effect());
    return effect;
}

EffectPointer Read(const Proto::EffectSpawnTroop& record, std::string_view name) {
    auto effect = std::make_unique<EffectSpawnTroop>();
    effect->Unit = DataReference(record.unit());
    // A non-zero maximum wins over the spawn count. With a maximum of 5 and a spawn count of 2,
    // the troop is filled up to 5 and the 2 is ignored; with a maximum of 0, 2 units are added.
    effect->SpawnUpTo = record.max_count() != 0;
    effect->Count = effect->SpawnUpTo ? record.max_count() : record.spawn_count();
    const auto& offset = record.offset();
    effect->PositionOffset = {FP(offset.x()), FP(offset.y()), FP(offset.z())};
    // Reached only when both counts are zero. The effect is still returned, with a count of 0.
    if (effect->Count == 0) {
        Log::Error(Platform::LogSubject::Defined(name, "Effect.json"),
                   "Effect Data Error: SpawnTroopEffect with name <{}> must have <MaxCount> or "
                   "<SpawnCount> defined.",
                   name);
    }
    return effect;
}

// The record says what to reset and the effect says what to preserve, so both flags are inverted.
// A record that leaves them out reads as false and so keeps both percentages. It is a template
// because the two morph records are separate message types with the same getters.
template <typename Morph, typename Record>
EffectPointer ReadMorph(const Record& record) {
    return std::make_unique<Morph>(DataReference(record.target_unit()),
                                   !record.parameters().reset_health_percentage(),
                                   !record.parameters().reset_mana_percentage());
}

EffectPointer Read(const Proto::EffectSwitch& record) {
    auto effect = std::make_unique<EffectSwitch>();
    for (const auto& branch : record.cases()) {
        // The values follow the member order of `EffectCase`. Effect and validator have the same
        // type, so swapping them here or in the struct would still compile. The branch is copied
        // whole to keep its other settings within reach.
        effect->Cases.push_back(
            {DataReference(branch.effect()), DataReference(branch.validator()), branch});
    }
    return effect;
}

EffectPointer Read(const Proto::EffectSetWaypoints& record, std::string_view name) {
    // Logged only: the effect is still built, and its lane name is then empty.
    if (record.waypoints().oneof_waypoints_type_case() ==
        Proto::EffectSetWaypoints::Waypoints::ONEOF_WAYPOINTS_TYPE_NOT_SET) {
        Log::Error("Invalid waypoints in effect {}", name);
    }
    auto effect = std::make_unique<EffectSetWaypoints>();
    // This `Proto` is the member of `EffectSetWaypoints`, which hides the one in `EffectBase`. The
    // base member is filled later, in `ReadEffect`.
    effect->Proto = record;
    // Protobuf returns an empty string when the lane is picked in some other way, so no case check
    // is needed before reading the name.
    effect->Waypoints = DataReference(record.waypoints().waypoints_name());
    effect->UseNaturalDispersal = record.use_natural_dispersal();
    return effect;
}

EffectPointer Read(const Proto::EffectDisengage& record) {
    auto effect = std::make_unique<EffectDisengage>();
    // As with waypoints, this fills the derived class's own `Proto`, not the base one.
    effect->Proto = record;
    return effect;
}

EffectPointer Read(const Proto::EffectSell& record) {
    return std::make_unique<EffectSell>(record.value_type(), FP(record.refund()),
                                        record.unit_cost_only());
}

EffectPointer Read(const Proto::EffectHeal& record) {
    auto effect = std::make_unique<EffectHeal>();
    effect->ValueType = record.value_type();
    effect->HealAmount = FP(record.heal_amount());
    return effect;
}

EffectPointer Read(const Proto::EffectEnumerateUnitList& record) {
    auto effect = std::make_unique<EffectEnumerateUnitList>();
    effect->IterationMode = record.iteration_mode();
    effect->RepeatList = record.repeat_list();
    effect->StepCount = record.step_count();
    // The delay sits in a nested message. When that message is absent, protobuf hands out its
    // default instance, so this needs no presence check.
    effect->StepDelay = FP(record.use_target_location().step_delay());
    effect->UpdateSource = record.update_source_to_preious_target();
    return effect;
}

EffectPointer Read(const Proto::EffectSetBounty& record) {
    auto effect = std::make_unique<EffectSetBounty>();
    effect->Amount = FP(record.amount());
    return effect;
}

EffectPointer Read(const Proto::EffectModifyUnitProperty& record) {
    auto effect = std::make_unique<EffectModifyUnitProperty>();
    effect->ValueType = record.value_type();
    effect->Amount = FP(record.amount());
    return effect;
}

// There is no default label, so a compiler that checks switches over enums can point out a kind
// added to the schema but not handled here.
EffectPointer ReadKind(const Proto::Effect& record, std::string_view name) {
    using Record = Proto::Effect;
    switch (record.oneof_effect_type_case()) {
        // Created with an empty list; the names of its members remain only in the record that
        // `ReadEffect` copies.
        case Record::kSet: return std::make_unique<EffectSet>();
        case Record::kLaunchMissile: return Read(record.launch_missile(), name);
        case Record::kDamage: return Read(record.damage());
        case Record::kAreaSearch: return Read(record.area_search(), name);
        case Record::kPersistent: return std::make_unique<EffectPersistent>();
        case Record::kKill: return std::make_unique<EffectKill>();
        case Record::kSpawn: return Read(record.spawn());
        case Record::kSpawnTroop: return Read(record.spawn_troop(), name);
        case Record::kMorph: return ReadMorph<EffectMorph>(record.morph());
        case Record::kMorphTroop: return ReadMorph<EffectMorphTroop>(record.morph_troop());
        case Record::kApplyBehavior:
            return std::make_unique<EffectApplyBehavior>(record.apply_behavior().behavior());
        case Record::kRemoveBehavior:
            return std::make_unique<EffectRemoveBehavior>(record.remove_behavior().behavior());
        case Record::kApplyTag: return std::make_unique<EffectApplyTag>();
        case Record::kRemoveTag: return std::make_unique<EffectRemoveTag>();
        case Record::kSwitchEffect: return Read(record.switch_effect());
        case Record::kSetWaypoints: return Read(record.set_waypoints(), name);
        case Record::kDisengage: return Read(record.disengage());
        case Record::kSell: return Read(record.sell());
        case Record::kHeal: return Read(record.heal());
        case Record::kAddGold:
            return std::make_unique<EffectAddGold>(FP(record.add_gold().amount()));
        case Record::kTeleport: return std::make_unique<EffectTeleport>();
        case Record::kTeleportAlongWaypoint:
            return std::make_unique<EffectTeleportAlongWaypoint>(
                FP(record.teleport_along_waypoint().distance()));
        case Record::kSetRallyPoint: return std::make_unique<EffectSetRallyPoint>();
        case Record::kEnumerateUnitList: return Read(record.enumerate_unit_list());
        case Record::kSetBounty: return Read(record.set_bounty_());
        case Record::kModifyUnitProperty: return Read(record.modify_unit_property());
        case Record::kRemove: return std::make_unique<EffectRemove>();
        case Record::kStop: return std::make_unique<EffectStop>();
        case Record::ONEOF_EFFECT_TYPE_NOT_SET:
            Log::Error(Platform::LogSubject::Defined(name, "Effect.json"),
                       "Effect Data Error: Invalid effect type <None> of effect <{}>.", name);
            return nullptr;
        // A passive record does name a kind, but no object is built for it. It leaves the switch
        // and ends in the error below, as does any number without a case.
        case Record::kPassive: break;
    }
    Log::Error(Platform::LogSubject::Defined(name, "Effect.json"),
               "Effect Data Error: Unknown effect type <None> of effect <{}>.", name);
    return nullptr;
}

}  // namespace

std::unique_ptr<EffectBase> ReadEffect(const std::string& name, const Proto::Effect& record) {
    EffectPointer effect = ReadKind(record, name);
    // `ReadKind` has already logged the reason for a null, so it is passed on without a second
    // message.
    if (effect != nullptr) {
        effect->Name = name;
        // Assigned through the base pointer, so this sets `EffectBase::Proto` even for the classes
        // that hide it with their own member. It has to happen before `ResolveEffect`, which reads
        // names from this copy.
        effect->Proto = record;
    }
    return effect;
}

}  // namespace QELM::Engine
