#pragma once

#include "engine/data/effects/EffectProtoExtensions.h"
#include "engine/simulation/effects/EffectCall.h"

/// What each kind of effect does; the EffectRunner picks the handler. One that cannot find the unit
/// or the place that its record names returns the reason, and one whose record names something that
/// the catalogs lack returns InvalidParameter.
namespace QELM::Engine {

// Effects that apply others (CompositeEffects.cpp). Sets and searches go from last to first.
ApplyEffectResult ApplySet(const EffectSet& effect, const EffectCall& call);
ApplyEffectResult ApplyEffectSwitch(const EffectSwitch& effect, const EffectCall& call);
ApplyEffectResult ApplyEffectAreaSearch(const EffectAreaSearch& effect, const EffectCall& call);

/// Hits the units of a search up to `stepCount` times. With a step delay it hits once and leaves
/// the rest to a timer.
ApplyEffectResult ApplyEffectEnumerateUnitList(const EffectEnumerateUnitList& effect,
                                               EffectCall call, int stepCount);

/// Applies the start effect and hands the periods to the EffectSystem (PersistentEffect.cpp).
ApplyEffectResult ApplyEffectPersistent(const EffectPersistent& effect, const EffectCall& call);

/// Through the modifiers and damage responses of both sides, then shield before health
/// (DamageEffect.cpp).
ApplyEffectResult ApplyEffectDamage(const EffectDamage& effect, const EffectCall& call);

// A unit's pools, behaviours, tags and worth (StatusEffects.cpp).
ApplyEffectResult ApplyEffectHeal(const EffectHeal& effect, const EffectCall& call);
ApplyEffectResult ApplyModifyUnitProperty(const EffectModifyUnitProperty& effect,
                                          const EffectCall& call);
ApplyEffectResult ApplyEffectApplyBehavior(const EffectApplyBehavior& effect,
                                           const EffectCall& call);
ApplyEffectResult ApplyEffectRemoveBehavior(const EffectRemoveBehavior& effect,
                                            const EffectCall& call);
ApplyEffectResult ApplyEffectApplyTag(const EffectApplyTag& effect, const EffectCall& call);
ApplyEffectResult ApplyEffectRemoveTag(const EffectRemoveTag& effect, const EffectCall& call);
ApplyEffectResult ApplyEffectAddGold(const EffectAddGold& effect, const EffectCall& call);
ApplyEffectResult ApplyEffectChangeBounty(const EffectSetBounty& effect, const EffectCall& call);

// Units that come, change and go (SpawnEffects.cpp). New ones are initialised on return.
ApplyEffectResult ApplyEffectSpawn(const EffectSpawn& effect, const EffectCall& call);
ApplyEffectResult ApplyEffectSpawnTroop(const EffectSpawnTroop& effect, const EffectCall& call);
ApplyEffectResult ApplyEffectMorph(const EffectMorph& effect, const EffectCall& call);
ApplyEffectResult ApplyEffectMorphTroop(const EffectMorphTroop& effect, const EffectCall& call);
ApplyEffectResult ApplyEffectSell(const EffectSell& effect, const EffectCall& call);
ApplyEffectResult ApplyEffectRemove(const EffectRemove& effect, const EffectCall& call);

// Where units stand and whom they fight (MovementEffects.cpp).
ApplyEffectResult ApplyEffectTeleport(const EffectTeleport& effect, const EffectCall& call);
ApplyEffectResult ApplyEffectSetRallyPoint(const EffectSetRallyPoint& effect,
                                           const EffectCall& call);
ApplyEffectResult ApplyEffectDisengage(const EffectDisengage& effect, const EffectCall& call);
ApplyEffectResult ApplyEffectStop(const EffectStop& effect, const EffectCall& call);

// Lanes (LaneEffects.cpp).
ApplyEffectResult ApplyEffectSetWaypoints(const EffectSetWaypoints& effect, const EffectCall& call);
ApplyEffectResult ApplyEffectTeleportAlongWaypoint(const EffectTeleportAlongWaypoint& effect,
                                                   const EffectCall& call);

/// Where a point lies across the lane's segment that leads to `nodeIndex`: 0 on the left edge, 1 a
/// road's width to the right of it. A lane without nodes gives 0.
FP CalcDispersalFromPosition(const Waypoints& lane, int nodeIndex, const FVector& position,
                             bool clamp);

}  // namespace QELM::Engine
