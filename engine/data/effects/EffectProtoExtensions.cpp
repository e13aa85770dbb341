/*
 * Works out which place or unit an effect record means when it names none, and turns its offset
 * into a vector. The readers are overloads told apart by record type, and each passes one field
 * and a fixed fallback through `Or`. Nothing is written back to the record, so a caller that reads
 * the raw field still sees the unset choice.
 */
#include "engine/data/effects/EffectProtoExtensions.h"

namespace QELM::Engine::EffectProtoExtensions {
namespace {

constexpr Place AtSource = Proto::EffectTarget::SOURCE_UNIT_OR_LOCATION;
constexpr Place AtTarget = Proto::EffectTarget::TARGET_UNIT_OR_LOCATION;
constexpr WhichUnit TheCaster = Proto::EffectUnitTarget::CASTER_UNIT;
constexpr WhichUnit TheTarget = Proto::EffectUnitTarget::TARGET_UNIT;

/// A choice set to none counts as unset.
template <typename Choice>
Choice Or(Choice choice, Choice fallback) {
    // `Choice{}` is the enum value numbered zero, so a record that sets zero outright and one that
    // leaves the field out get the same fallback.
    return choice == Choice{} ? fallback : choice;
}

}  // namespace

Place LaunchLocationOrDefault(const Proto::EffectLaunchMissile& record) {
    return Or(record.launch_location(), AtSource);
}

Place ImpactLocationOrDefault(const Proto::EffectLaunchMissile& record) {
    return Or(record.impact_location(), AtTarget);
}

Place LocationOrDefault(const Proto::EffectPersistent& record) {
    return Or(record.location(), AtTarget);
}

Place OffsetStartOrDefault(const Proto::EffectPersistent& record) {
    return Or(record.offset_start(), AtSource);
}

Place OffsetEndOrDefault(const Proto::EffectPersistent& record) {
    return Or(record.offset_end(), AtTarget);
}

Place LocationOrDefault(const Proto::EffectAreaSearch& record) {
    return Or(record.location(), AtTarget);
}

Place OffsetStartOrDefault(const Proto::EffectAreaSearch& record) {
    return Or(record.offset_start(), AtSource);
}

Place OffsetEndOrDefault(const Proto::EffectAreaSearch& record) {
    return Or(record.offset_end(), AtTarget);
}

Place LocationOrDefault(const Proto::EffectSpawn& record) {
    return Or(record.location(), AtTarget);
}

WhichUnit OwnerOrDefault(const Proto::EffectSpawn& record) {
    return Or(record.owner(), TheCaster);
}

WhichUnit TargetOrDefault(const Proto::EffectApplyBehavior& record) {
    return Or(record.target(), TheTarget);
}

WhichUnit TargetOrDefault(const Proto::EffectRemoveBehavior& record) {
    return Or(record.target(), TheTarget);
}

WhichUnit TargetOrDefault(const Proto::EffectAddGold& record) {
    return Or(record.target(), TheTarget);
}

// From here on the overloads answer with a unit choice, while those of the same name above answer
// with a `Place`; the record type decides.
WhichUnit LocationOrDefault(const Proto::EffectDamage& record) {
    return Or(record.which_unit(), TheTarget);
}

WhichUnit LocationOrDefault(const Proto::EffectHeal& record) {
    return Or(record.which_unit(), TheTarget);
}

WhichUnit LocationOrDefault(const Proto::EffectRemove& record) {
    return Or(record.which_unit(), TheTarget);
}

WhichUnit LocationOrDefault(const Proto::EffectModifyUnitProperty& record) {
    return Or(record.which_unit(), TheTarget);
}

WhichUnit LocationOrDefault(const Proto::EffectDisengage& record) {
    return Or(record.location(), TheTarget);
}

// An unset choice gives false, so fill in the default first: an unset spawn location turns true
// only once `LocationOrDefault` has made it the target.
bool IsUnitOrLocation(Place place) {
    return place == AtTarget || place == AtSource ||
           place == Proto::EffectTarget::CASTER_UNIT_OR_LOCATION;
}

bool IsEmpty(const Proto::EffectOffset& offset) {
    return offset.forward() == 0 && offset.right() == 0 && offset.up() == 0;
}

bool IsEmpty(const FVector& offset) {
    return offset == FVector{};
}

// Right 1, up 0 and forward 2 become (1, 0, 2): forward is the third component, not the first.
FVector ToFVector(const Proto::EffectOffset& offset) {
    return {FP(offset.right()), FP(offset.up()), FP(offset.forward())};
}

}  // namespace QELM::Engine::EffectProtoExtensions
