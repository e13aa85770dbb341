/*
 * Carries weapon attacks from the request to the effect they set off. TryWeaponAttack checks a
 * request and marks the weapon's slot as started; from then on WeaponUpdateJob, run over the units
 * in OnUpdate, moves the slot from stage to stage. The job leaves commands in two queues, which
 * OnUpdate works through after the walk, animations before effects. The slot is the state they all
 * share: CancelWeaponAttack too only marks it, and the job winds the swing up.
 */
#include "engine/simulation/weapons/WeaponSystem.h"

#include <algorithm>

#include "engine/components/Components.h"
#include "engine/data/SharedData.h"
#include "engine/data/units/BehaviorProtoExtensions.h"
#include "engine/simulation/SharedDataSystem.h"
#include "engine/simulation/actions/ActionSystem.h"
#include "engine/simulation/core/InputSystem.h"
#include "engine/simulation/evaluators/Validation.h"
#include "engine/simulation/hooks/ActorEventSink.h"
#include "engine/simulation/weapons/WeaponSystemExtension.h"
#include "platform/core/Prefetch.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"

namespace QELM::Engine {
namespace {

/// How far, in squared reaches, a target may get during the wind-up and still be hit.
constexpr FP SquaredLeash = 1.5;
/// A target this near (squared) gives no direction to face.
constexpr FP SquaredFacingThreshold = 0.01;
/// How many units ahead the weapon update fetches slots, and then the weapon record of those that
/// will read it. A unit's update is short, and its slots and weapon record lie far from where the
/// walk is.
constexpr size_t SlotsAhead = 32;
// Smaller than SlotsAhead because ReadsWeaponRecord itself reads the slots: at 32 and 12, a unit's
// slots were asked for 20 rows before they are looked at.
constexpr size_t RecordsAhead = 12;

/// The line of each of a unit's slots that holds what every update reads: its stage, whether it is
/// enabled, and its cooldown. The rest of a slot is read only when it swings.
[[gnu::always_inline]] inline void PrefetchSlots(const Buffer<WeaponBufferElement>& slots) {
    for (const WeaponBufferElement& slot : slots) {
        Platform::Prefetch(&slot.Stage);
    }
}

/// Whether the update will read the unit's weapon record: most units wait, ready, and do not.
bool ReadsWeaponRecord(const Buffer<WeaponBufferElement>& slots) {
    // Has to follow what WeaponUpdateJob::Execute reads, or the prefetch loses its use. A wrong
    // answer costs time but changes no result.
    return std::ranges::any_of(slots, [](const WeaponBufferElement& slot) {
        return slot.CooldownTimer > 0 ||
               (slot.Stage != WeaponStage::None && slot.Stage != WeaponStage::Ready &&
                slot.Stage != WeaponStage::Cooldown);
    });
}

FP GroundDistanceSquared(const EntityManager& entities, Entity a, Entity b) {
    return FVector2::DistanceSquared(entities.Get<PositionComponent>(a).xz(),
                                     entities.Get<PositionComponent>(b).xz());
}

bool IsSwinging(WeaponStage stage) {
    return stage == WeaponStage::OnStarted || stage == WeaponStage::PreSwing ||
           stage == WeaponStage::OnDamagePoint || stage == WeaponStage::BackSwing;
}

}  // namespace

WeaponSystem::WeaponSystem()
    : JobComponentSystemWithInitializer({.After = {"SpawnSystem"}, .Before = {"AbilitySystem"}}) {}

void WeaponSystem::OnCreate() {
    // With a fixed frame time a battle has to repeat, however many frames its loading took.
    const bool repeatable = Platform::Settings::Current().FrameTime.has_value();
    m_random = FRandom::New(repeatable ? 0 : Platform::Time::FrameCount());
}

void WeaponSystem::InitializeCrossReferences() {
    Fetch(m_actionSystem, m_actorSystem, m_sharedDataSystem, m_inputSystem);
    m_contexts = ExpressionContextFactory(GetWorld());
    m_weaponUpdateGroup =
        GetEntityQuery<UnitStatsComponent, WeaponComponent, Buffer<WeaponBufferElement>>();
}

void WeaponSystem::OnUpdate() {
    const WeaponUpdateJob job{m_inputSystem->DeltaTime(), m_castEffectQueue,
                              m_weaponStartAnimationQueue};
    for (const Platform::Ecs::Chunk& chunk : m_weaponUpdateGroup.Chunks()) {
        const auto units = chunk.Entities();
        const auto stats = chunk.Components<UnitStatsComponent>();
        const auto weapons = chunk.Components<WeaponComponent>();
        const auto slots = chunk.Buffers<WeaponBufferElement>();
        for (size_t row = 0; row < units.size(); ++row) {
            // Each unit's slots lie apart on the heap: ask for those of a unit further on now,
            // and for the record of a nearer one once its slots have come.
            if (row + SlotsAhead < units.size()) {
                // The bound keeps the look-ahead inside the chunk. In a chunk of 100 units, row 0
                // asks for the slots of unit 32 and row 20 for its record, if that will be read.
                PrefetchSlots(slots[row + SlotsAhead]);
            }
            if (row + RecordsAhead < units.size() && ReadsWeaponRecord(slots[row + RecordsAhead])) {
                Platform::PrefetchWhole(weapons[row + RecordsAhead].AttackSpeedModifier);
            }
            job.Execute(units[row], stats[row], weapons[row], slots[row]);
        }
    }
    // Both run once the walk is over. A damage point that the job reached in this walk is thus
    // cast in the same update, unless a missed leash holds it back.
    ProcessActorEventQueue();
    ProcessCastEffectQueue();
}

const WeaponInfo& WeaponSystem::WeaponOf(const WeaponBufferElement& slot) const {
    return m_sharedDataSystem->SharedData().WeaponData.GetWeaponInfo(slot.Id);
}

int WeaponSystem::UnitWeaponCount(Entity unit) const {
    return static_cast<int>(Entities().GetBuffer<WeaponBufferElement>(unit).size());
}

bool WeaponSystem::FilterIncludes(const WeaponInfo& weapon, Entity attacker, Entity target) const {
    return UnitFilterExtensions::Includes(
        weapon.TargetFilter, Entities().Get<UnitComponent>(attacker),
        Entities().Get<UnitComponent>(target), Entities().Get<UnitStatsComponent>(target));
}

FP WeaponSystem::Reach(const WeaponInfo& weapon, Entity attacker, Entity target) const {
    const FP range = BehaviorProtoExtensions::ModifiedRange(
        weapon.Stats, Entities().Get<WeaponComponent>(attacker));
    return WeaponSystemExtension::ExtendedRange(
        range, attacker, target, Entities(), weapon.DistanceCheckMode, weapon.DistanceExtendMode);
}

FP WeaponSystem::MinimalReach(const WeaponInfo& weapon, Entity attacker, Entity target) const {
    // The raw minimum goes in: unlike the range in Reach, it is not changed by the attacker's
    // modifiers.
    return WeaponSystemExtension::ExtendedMinRange(weapon.Stats.MinimalRange, attacker, target,
                                                   Entities(), weapon.DistanceCheckMode,
                                                   weapon.DistanceExtendMode);
}

bool WeaponSystem::TargetIsOutOfWeaponRange(Entity attacker, Entity target, int weaponIndex) const {
    const auto& slots = Entities().GetBuffer<WeaponBufferElement>(attacker);
    if (weaponIndex < 0 || weaponIndex >= std::ssize(slots)) {
        throw Platform::ArgumentOutOfRangeError(
            fmt::format("Weapon index out of range. {} >= {}", weaponIndex, slots.size()));
    }
    const FP reach = Reach(WeaponOf(slots[weaponIndex]), attacker, target);
    return GroundDistanceSquared(Entities(), attacker, target) > reach * reach;
}

bool WeaponSystem::CheckValidators(const WeaponInfo& weaponInfo, Entity unit, Entity target) const {
    // Has to stay ahead of the early return: making the caster is what uses up the id, and
    // skipping it for weapons without validators would shift the ids that follow.
    const auto caster = EffectCaster::WeaponCaster(unit, Entities());
    if (weaponInfo.Validators.empty()) {
        return true;
    }
    const auto source = EffectSource::UnitEffectSource(unit, Entities());
    return FirstFailingValidator(weaponInfo.Validators,
                                 m_contexts.Make(caster, source, EntityTarget(target))) == nullptr;
}

int WeaponSystem::ValidWeaponCount(Entity unit, Entity target, bool dependentWeaponsOnly) const {
    int count = 0;
    for (const auto& slot : Entities().GetBuffer<WeaponBufferElement>(unit)) {
        const WeaponInfo& weapon = WeaponOf(slot);
        if (!slot.Enabled || (dependentWeaponsOnly && weapon.IndependentTargetAcquisition)) {
            continue;
        }
        // The filter goes first, so a weapon it refuses uses up no effect-tree id. Each one that
        // passes costs an id, so counting is more than a pure read.
        if (FilterIncludes(weapon, unit, target) && CheckValidators(weapon, unit, target)) {
            ++count;
        }
    }
    return count;
}

void WeaponSystem::CancelWeaponAttack(Entity attacker, bool ignoreIndependentWeapon,
                                      bool ignoreWeaponsCanBeUsedWhileMoving) {
    for (auto& slot : Entities().GetBuffer<WeaponBufferElement>(attacker)) {
        const WeaponInfo& weapon = WeaponOf(slot);
        const bool spared = (ignoreWeaponsCanBeUsedWhileMoving && weapon.CanFireWhileMoving) ||
                            (ignoreIndependentWeapon && weapon.IndependentTargetAcquisition);
        // Only the stage changes here; the job then releases the unit's firing weapon, queues the
        // stop of the animation and goes on to Cooldown. CooldownTimer is left alone, so a swing
        // broken off after its cast still waits out its period.
        if (slot.Enabled && !spared && IsSwinging(slot.Stage)) {
            slot.Stage = WeaponStage::OnCanceled;
        }
    }
}

InitiateAttackResult WeaponSystem::TryWeaponAttack(Entity attacker, Entity target, int weaponIndex,
                                                   bool rotate) {
    if (!Entities().Exists(attacker)) {
        Log::Error("Trying to use weapon on an non-existing entity <{}>, to attack <{}>", attacker,
                   target);
        return InitiateAttackResult::InternalError;
    }
    // CheckAttack and BeginAttack index the slots without a check of their own, so a bad index has
    // to be stopped here.
    if (const int count = UnitWeaponCount(attacker); weaponIndex < 0 || weaponIndex >= count) {
        Log::Error("Weapon System Error: Weapon index out of range. index {} >= length {}",
                   weaponIndex, count);
        return InitiateAttackResult::InternalError;
    }
    const InitiateAttackResult result = CheckAttack(attacker, target, weaponIndex);
    if (result == InitiateAttackResult::Success) {
        BeginAttack(attacker, target, weaponIndex, rotate);
    }
    return result;
}

// The first check that fails gives the answer, so their order shows: a weapon on cooldown whose
// target is too far reports OutOfRange, not NotReady. The target's existence comes before the
// range check, which reads its position.
InitiateAttackResult WeaponSystem::CheckAttack(Entity attacker, Entity target,
                                               int weaponIndex) const {
    using enum InitiateAttackResult;
    const EntityManager& entities = Entities();
    const auto& stats = entities.Get<UnitStatsComponent>(attacker);
    const auto& slot = entities.GetBuffer<WeaponBufferElement>(attacker)[weaponIndex];
    const WeaponInfo& weapon = WeaponOf(slot);
    if (!entities.Exists(target)) {
        return InvalidTarget;
    }
    if (stats.UnitState.SuppressWeapon) {
        return UnitWeaponSuppressed;
    }
    if (TargetIsOutOfWeaponRange(attacker, target, weaponIndex)) {
        return OutOfRange;
    }
    if (!slot.Enabled) {
        return Disabled;
    }
    if (slot.Stage != WeaponStage::Ready) {
        return NotReady;
    }
    if (entities.Get<WeaponComponent>(attacker).IsFiring() && !weapon.IndependentPreAndBackSwing) {
        return UnitIsBusy;
    }
    // Kept behind the checks above, so that an attack they refuse uses up no effect-tree id.
    if (!CheckValidators(weapon, attacker, target)) {
        return ValidatorFailed;
    }
    // The test is on the raw value, where 0 means no inner limit. MinimalReach can add the
    // attacker's radius, so a minimum of 0 with a radius of 0.5 would forbid targets nearer than
    // 0.5.
    if (weapon.Stats.MinimalRange > 0) {
        const FP nearest = MinimalReach(weapon, attacker, target);
        if (GroundDistanceSquared(entities, attacker, target) < nearest * nearest) {
            return OutOfMinimalRange;
        }
    }
    if (!FilterIncludes(weapon, attacker, target)) {
        return FilterFailed;
    }
    if (!stats.Alive()) {
        Log::Error("Weapon used on dead unit.");
        return InternalError;
    }
    return Success;
}

// Relies on CheckAttack having succeeded: both entities exist, the index is valid and the slot is
// Ready.
void WeaponSystem::BeginAttack(Entity attacker, Entity target, int weaponIndex, bool rotate) {
    EntityManager& entities = Entities();
    auto& slot = entities.GetBuffer<WeaponBufferElement>(attacker)[weaponIndex];
    slot.Stage = WeaponStage::OnStarted;
    slot.Target = target;
    slot.TargetDirection = entities.Get<PositionComponent>(target).Value -
                           entities.Get<PositionComponent>(attacker).Value;
    // The job clears this id when the swing ends or is cancelled. A weapon with a swing of its own
    // does not overwrite another's claim.
    if (!WeaponOf(slot).IndependentPreAndBackSwing) {
        entities.Get<WeaponComponent>(attacker).CurrentFiringWeaponId = slot.Id;
    }
    // An offset of 0.05 by 0.05 on the ground gives 0.0025 + 0.0025 = 0.005, below the threshold,
    // and the attacker keeps its rotation. Height plays no part.
    if (rotate && slot.TargetDirection.xz().sqrMagnitude() > SquaredFacingThreshold) {
        auto& rotation = entities.Get<RotationComponent>(attacker);
        rotation.SetValue(FQuaternion::LookRotation(slot.TargetDirection.x0z()));
        // The turning goal gets the same value, so that no older goal is left to turn the unit
        // away again.
        entities.Get<TurningComponent>(attacker).SetTargetRotation(rotation.Value());
    }
}

void WeaponSystem::ProcessActorEventQueue() {
    for (const AttackAnimationCmd& command : m_weaponStartAnimationQueue) {
        const auto* unit = Entities().TryGet<UnitComponent>(command.Attacker);
        if (unit == nullptr) {
            continue;
        }
        if (command.Type == AttackAnimationType::Start) {
            m_actorSystem->EnqueueUnitWeaponStartEvent(command.Attacker, command.WeaponId, *unit,
                                                       command.Direction.x0z().normalized(),
                                                       command.Duration);
        } else {
            m_actorSystem->EnqueueUnitWeaponStopEvent(command.Attacker, command.WeaponId, *unit);
        }
    }
    m_weaponStartAnimationQueue.clear();
}

void WeaponSystem::ProcessCastEffectQueue() {
    // A swing that misses its leash ends this frame's casting; the others wait for the next.
    auto next = m_castEffectQueue.begin();
    // The iterator moves past a command before its cast is judged, so the one that fails is erased
    // too: of five commands with a miss at the third, the last two stay, ahead of the next
    // frame's. CastEffect must not add to this queue, as that could invalidate the iterator.
    while (next != m_castEffectQueue.end() && CastEffect(*next++)) {
    }
    m_castEffectQueue.erase(m_castEffectQueue.begin(), next);
}

bool WeaponSystem::CastEffect(const CastEffectCmd& command) {
    EntityManager& entities = Entities();
    const Entity attacker = command.Attacker;
    // A command that has waited may find its unit gone, or morphed into one with fewer weapons.
    if (!entities.Exists(attacker) || command.WeaponIndex >= UnitWeaponCount(attacker)) {
        return true;
    }
    auto& slot = entities.GetBuffer<WeaponBufferElement>(attacker)[command.WeaponIndex];
    if (!entities.Exists(slot.Target)) {
        // The job winds this up like any cancelled swing. No cooldown is charged, since that is
        // set only after a cast.
        slot.Stage = WeaponStage::OnCanceled;
        slot.Target = Entity::Null;
        return true;
    }
    // Looked up by the id in the command, not by the slot's present one, so a command that has
    // waited is cast with the weapon that queued it.
    const auto& weapon =
        m_sharedDataSystem->SharedData().WeaponData.GetWeaponInfo(command.WeaponId);
    const FP reach = Reach(weapon, attacker, slot.Target);
    // The factor applies to the square: a reach of 4 gives 16 * 1.5 = 24, so the target may be
    // about 4.9 away, some 22% beyond reach.
    if (GroundDistanceSquared(entities, attacker, slot.Target) > reach * reach * SquaredLeash) {
        slot.Stage = WeaponStage::OnCanceled;
        return false;
    }
    const auto& effect =
        RollCritical(weapon, attacker) ? weapon.CriticalEffectRef : weapon.EffectRef;
    m_actionSystem->EnqueueEffect(effect.Id, EffectCaster::WeaponCaster(attacker, entities),
                                  attacker, slot.Target);
    m_actorSystem->EnqueueUnitWeaponDamagePointEvent(attacker, command.WeaponId,
                                                     entities.Get<UnitComponent>(attacker));
    // The period runs from the damage point, not from the start of the swing, and the job counts
    // it down during the follow-through too. With a period of 1.5 and a back swing of 0.5 at speed
    // 1, about 1 is left when the swing ends.
    slot.CooldownTimer = weapon.Stats.Period;
    return true;
}

bool WeaponSystem::RollCritical(const WeaponInfo& weapon, Entity attacker) {
    const auto& modifier = Entities().Get<WeaponComponent>(attacker).CriticalChanceModifier;
    const FP chance = modifier.Apply(weapon.CriticalChance);
    // A number is drawn only when a critical hit is possible, so weapons without one do not move
    // the generator on. Chance 0 is ruled out beforehand, as a draw of exactly 0 would pass the
    // last comparison.
    return chance != 0 && weapon.CriticalEffectRef.Id != 0 && m_random.NextFP() <= chance;
}

}  // namespace QELM::Engine
