#pragma once

#include "engine/common/Types.h"
#include "qelm/engine/effect.pb.h"

/// Reads effect records: where an effect happens and to whom when its record does not say.
namespace QELM::Engine::EffectProtoExtensions {

using Place = Proto::EffectTarget::Type;
using WhichUnit = Proto::EffectUnitTarget::Type;

/// By default the source, unit or location.
Place LaunchLocationOrDefault(const Proto::EffectLaunchMissile& record);
Place OffsetStartOrDefault(const Proto::EffectPersistent& record);
Place OffsetStartOrDefault(const Proto::EffectAreaSearch& record);

/// By default the target, unit or location.
Place ImpactLocationOrDefault(const Proto::EffectLaunchMissile& record);
Place LocationOrDefault(const Proto::EffectPersistent& record);
Place OffsetEndOrDefault(const Proto::EffectPersistent& record);
Place LocationOrDefault(const Proto::EffectAreaSearch& record);
Place OffsetEndOrDefault(const Proto::EffectAreaSearch& record);
Place LocationOrDefault(const Proto::EffectSpawn& record);

/// By default the casting unit.
WhichUnit OwnerOrDefault(const Proto::EffectSpawn& record);

/// By default the target unit.
WhichUnit TargetOrDefault(const Proto::EffectApplyBehavior& record);
WhichUnit TargetOrDefault(const Proto::EffectRemoveBehavior& record);
WhichUnit TargetOrDefault(const Proto::EffectAddGold& record);
WhichUnit LocationOrDefault(const Proto::EffectDamage& record);
WhichUnit LocationOrDefault(const Proto::EffectHeal& record);
WhichUnit LocationOrDefault(const Proto::EffectRemove& record);
WhichUnit LocationOrDefault(const Proto::EffectModifyUnitProperty& record);
WhichUnit LocationOrDefault(const Proto::EffectDisengage& record);

/// Whether the choice takes a unit when there is one and a location otherwise.
bool IsUnitOrLocation(Place place);

/// Whether the offset is absent or all zeros.
bool IsEmpty(const Proto::EffectOffset& offset);
bool IsEmpty(const FVector& offset);

/// (right, up, forward).
FVector ToFVector(const Proto::EffectOffset& offset);

}  // namespace QELM::Engine::EffectProtoExtensions
