/*
 * Binds the caster, source and target of one application to the functions that resolve, validate
 * and evaluate them, so a handler names just the role or record it means. Units, positions and
 * directions are looked up afresh at the time of the question, so an answer can change once an
 * earlier effect has moved or removed a unit. Validators and expressions see the same three roles
 * through a context built from them.
 */
#include "engine/simulation/effects/EffectCall.h"

#include <algorithm>

#include "engine/simulation/evaluators/Validation.h"

namespace QELM::Engine {

EffectCall EffectCall::OnSelf(ActionContext& context, Entity unit) {
    return {context, EffectCaster::OtherCaster(unit, context.Entities),
            EffectSource::UnitEffectSource(unit, context.Entities), EntityTarget(unit)};
}

// Takes the caster's details from the records passed in, where the shorter overload hands over the
// entity manager instead.
EffectCall EffectCall::OnSelf(ActionContext& context, Entity unit, const UnitComponent& owner,
                              UnitTagComponent& tags) {
    return {context,
            {unit, EffectDamageSource::Other, owner, tags, EffectDamageResponseType::None},
            EffectSource::UnitEffectSource(unit, owner),
            EntityTarget(unit)};
}

Resolved<Entity> EffectCall::Unit(Proto::EffectUnitTarget::Type which) const {
    return GetEffectUnit(Context.Entities, which, Caster, Source, Target);
}

Resolved<Entity> EffectCall::Unit(Proto::EffectTarget::Type which) const {
    return GetEffectUnit(Context.Entities, which, Caster, Source, Target);
}

Resolved<FVector> EffectCall::Position(Proto::EffectTarget::Type which) const {
    return GetEffectPosition(Context.Entities, which, Caster, Source, Target);
}

std::optional<FVector> EffectCall::Direction(Proto::EffectTarget::Type from,
                                             Proto::EffectTarget::Type to) const {
    return GetEffectDirection(Context.Entities, from, to, Caster, Source, Target);
}

std::optional<FQuaternion> EffectCall::Facing(Proto::EffectTarget::Type from,
                                              Proto::EffectTarget::Type to) const {
    // Without a usable direction, as when both ends coincide on the ground plane, there is nothing
    // to look along and the result is empty.
    const auto direction = Direction(from, to);
    return direction ? std::optional(FQuaternion::LookRotation(*direction)) : std::nullopt;
}

std::optional<FQuaternion> EffectCall::SourceRotation() const {
    // A location source carries its own rotation; other sources are asked for their entity's
    // current one.
    return Source.Type == EffectSourceType::Location ? Source.Rotation : RotationOf(Source.Entity);
}

std::optional<FQuaternion> EffectCall::RotationOf(Entity unit) const {
    const auto* rotation = Context.Entities.TryGet<RotationComponent>(unit);
    return rotation != nullptr ? std::optional(rotation->Value()) : std::nullopt;
}

bool EffectCall::Passes(int validatorId, const EffectBase* effect) const {
    return Validate(Context.Data().ValidatorData.GetValidator(validatorId),
                    Context.Expressions.Make(Caster, Source, Target, effect));
}

bool EffectCall::PassesAll(const Names& validators, const EffectBase* effect) const {
    // An empty list passes. The null test must come first, since the validator's id is read right
    // after it.
    return std::ranges::all_of(validators, [&](const std::string& name) {
        const ValidatorBase* validator = Context.Data().ValidatorData.GetValidator(name);
        return validator != nullptr && Passes(validator->Id, effect);
    });
}

FP EffectCall::Sum(const Expressions& expressions, const EffectBase& effect) const {
    FP sum;
    if (!expressions.empty()) {
        // One context serves the whole list, and none is built for an empty one.
        ExpressionContext situation = Context.Expressions.Make(Caster, Source, Target, &effect);
        for (const auto& expression : expressions) {
            sum += situation.Evaulate(expression).AsFP();
        }
    }
    return sum;
}

}  // namespace QELM::Engine
