#pragma once

#include <optional>

#include "engine/simulation/actions/ActionContext.h"
#include "engine/simulation/effects/EffectTargets.h"

namespace QELM::Engine {

/// One application of an effect, as its handler sees it: who caused it, where it comes from and
/// what it is aimed at, with the questions that handlers ask about those three.
struct EffectCall {
    using Names = google::protobuf::RepeatedPtrField<std::string>;
    using Expressions = google::protobuf::RepeatedPtrField<Proto::ValidatorExpressions::Expression>;

    /// An existing unit acting on itself, in a new effect tree.
    static EffectCall OnSelf(ActionContext& context, Entity unit);
    /// The same, from the unit's own records.
    static EffectCall OnSelf(ActionContext& context, Entity unit, const UnitComponent& owner,
                             UnitTagComponent& tags);

    /// The same cause with another aim.
    EffectCall AimedAt(const Engine::Target& target) const {
        return {Context, Caster, Source, target};
    }

    void Apply(int effectId) const {
        Context.Effects.ApplyEffect(effectId, Caster, Source, Target);
    }

    Resolved<Entity> Unit(Proto::EffectUnitTarget::Type which) const;
    Resolved<Entity> Unit(Proto::EffectTarget::Type which) const;
    Resolved<FVector> Position(Proto::EffectTarget::Type which) const;
    std::optional<FVector> Direction(Proto::EffectTarget::Type from,
                                     Proto::EffectTarget::Type to) const;

    /// The rotation that looks along `Direction`.
    std::optional<FQuaternion> Facing(Proto::EffectTarget::Type from,
                                      Proto::EffectTarget::Type to) const;

    /// Of a location source, or of the source unit while that exists.
    std::optional<FQuaternion> SourceRotation() const;

    /// Nothing when the unit is gone.
    std::optional<FQuaternion> RotationOf(Entity unit) const;

    /// `effect` is what expressions may read amounts from, and may be null. Validator 0 passes.
    bool Passes(int validatorId, const EffectBase* effect) const;

    /// Stops at the first validator that fails; an unknown name does.
    bool PassesAll(const Names& validators, const EffectBase* effect) const;

    /// The sum of the expressions' values.
    FP Sum(const Expressions& expressions, const EffectBase& effect) const;

    /// A component of a unit that exists.
    template <typename T>
    T& Get(Entity unit) const {
        return Context.Entities.Get<T>(unit);
    }

    ActionContext& Context;
    EffectCaster Caster;
    EffectSource Source;
    Engine::Target Target;
};

}  // namespace QELM::Engine
