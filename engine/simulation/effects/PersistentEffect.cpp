/*
 * Starts an effect that stays at a place or on a unit and may repeat in periods. It settles
 * position and facing, records them in a state, registers that state if there are periods, and
 * then applies the start effect. The order matters: a failed registration returns before any part
 * has been applied.
 */
#include "engine/simulation/effects/EffectHandlers.h"
#include "engine/simulation/effects/EffectSystem.h"

namespace QELM::Engine {
namespace {

// Tries the direction between the offset's two places, then the source's rotation, then the
// caster's. If all three are missing, the identity rotation is used, so the effect still runs.
FQuaternion PersistentFacing(const EffectPersistent& effect, const EffectCall& call) {
    const Proto::EffectPersistent& record = effect.Proto.persistent();
    auto facing = call.Facing(EffectProtoExtensions::OffsetStartOrDefault(record),
                              EffectProtoExtensions::OffsetEndOrDefault(record));
    if (!facing) {
        facing = call.SourceRotation();
    }
    if (!facing) {
        facing = call.RotationOf(call.Caster.Entity);
    }
    if (!facing && Build::OutputDebugLog()) {
        Log::Warning("Cannot determine rotation for persistent effect {}", effect.Name);
    }
    return facing.value_or(FQuaternion::identity);
}

}  // namespace

ApplyEffectResult ApplyEffectPersistent(const EffectPersistent& effect, const EffectCall& call) {
    const Proto::EffectPersistent& record = effect.Proto.persistent();
    const auto place = EffectProtoExtensions::LocationOrDefault(record);
    const auto position = call.Position(place);
    if (!position) {
        return position.Result;
    }
    const FQuaternion facing = PersistentFacing(effect, call);

    PersistentEffectComponent state{.EffectId = effect.EffectId, .Caster = call.Caster};
    // A place can have a position without naming a unit, so the lookup may fail here without being
    // an error.
    if (const auto host = call.Unit(place)) {
        state.Source = EffectSource::UnitEffectSource(host.Value, call.Context.Entities);
        // The rotation that leads from the host's to the wanted facing. About the vertical axis, a
        // host at 90 degrees and a facing of 120 give 30.
        state.RotationOffset =
            facing * FQuaternion::Inverse(call.Get<RotationComponent>(host.Value).Value());
    } else {
        // A fixed location carries the facing in the source itself, so no further rotation is
        // needed.
        state.Source = EffectSource::LocationEffectSource(position.Value, facing, 0, 0);
        state.RotationOffset = FQuaternion::identity;
    }
    state.Location = state.Source.ToTarget();
    if (record.periodic_count() > 0) {
        EffectSystem& system = call.Context.PersistentEffects;
        if (system.StartPersistentEffect(effect, state, position.Value, facing).IsNull()) {
            return ApplyEffectResult::EffectFailure;
        }
    }

    // Skips a part that is not set. The outcome of the nested effect is not passed on, so it
    // cannot change this handler's result.
    const auto apply = [&](const EffectBase* part, const Proto::EffectOffset& offset) {
        if (part != nullptr) {
            const Target target = EffectSystem::AimOf(state, position.Value, facing,
                                                      EffectProtoExtensions::ToFVector(offset));
            call.Context.Effects.ApplyEffect(part->EffectId, state.Caster, state.Source, target);
        }
    };
    apply(effect.StartEffect, record.start_effect_offset());
    // With no periods to wait for, the final effect follows the start effect at once.
    if (record.periodic_count() == 0) {
        apply(effect.FinalEffect, record.final_effect_offset());
    }
    return ApplyEffectResult::Success;
}

}  // namespace QELM::Engine
