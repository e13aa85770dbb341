#pragma once

#include "engine/components/EffectContext.h"
#include "engine/simulation/evaluators/ExpressionValue.h"

namespace Platform::Ecs {
class World;
}

namespace QELM::Engine {

class GridPartitionSystem;
class SharedData;
class SharedDataSystem;
class SpawnSystem;
struct EffectBase;
struct PassiveBehaviorBufferElement;

/// One situation (who casts, from where, at what) in which expressions and validators are
/// evaluated. Made on the spot and thrown away.
///
/// Operands are evaluated left to right, which fixes the order of random draws. A value that names
/// a missing unit or an unknown record is 0. A number that is no enumerator throws.
class ExpressionContext {
public:
    using Value = ExpressionValue;
    using Records = Proto::ValidatorExpressions;

    ExpressionContext(const Engine::EffectCaster& caster, const Engine::EffectSource& source,
                      const Target& target, EntityManager& entities,
                      Engine::SharedDataSystem& sharedDataSystem,
                      Engine::GridPartitionSystem& gridPartitionSystem,
                      Engine::SpawnSystem& spawnSystem, const EffectBase* effect = nullptr);

    /// An expression without a kind is true; any other part without one is 0.
    Value Evaulate(const Records::Expression& expression);

    Value GetValue(const Records::Expression& expression) { return Evaulate(expression); }
    Value GetValue(const Records::Value& value);
    Value GetValue(const Records::DivideExpression& divide);
    Value GetValue(const Records::MultiplyExpression& multiply);
    Value GetValue(const Records::SubtractExpression& subtract);
    Value GetValue(const Records::SubtractExpression::ChildExpression& child);
    Value GetValue(const Records::AddExpression& add);
    Value GetValue(const Records::CompareExpression& compare);
    Value GetValue(const Records::CompareExpression::ChildExpression& child);
    Value GetValue(const Records::LogicNotExpression& logicNot);
    Value GetValue(const Records::LogicNotExpression::ChildExpression& child);
    Value GetValue(const Records::LogicAndExpression& logicAnd);
    Value GetValue(const Records::LogicOrExpression& logicOr);
    /// At most ten nest; the next is logged and gives 0.
    Value GetValue(const Records::NamedExpression& named);

    Value GetRandomValue(const Records::RandomValue& random) const;
    /// Counts in the caster's effect tree, or in the global one for a name that starts with "GT_".
    Value GetTagCount(const Records::TagCount& value) const;
    Value GetHealth(const Records::HealthValue& value) const;
    Value GetMaxHealth(const Records::MaxHealthValue& value) const;
    Value GetHealthFraction(const Records::HealthFraction& value) const;
    Value GetMana(const Records::ManaValue& value) const;
    Value GetMaxMana(const Records::MaxManaValue& value) const;
    Value GetManaFraction(const Records::ManaFraction& value) const;
    Value GetShield(const Records::ShieldValue& value) const;
    Value GetMaxShield(const Records::MaxShieldValue& value) const;
    Value GetShieldFraction(const Records::ShieldFraction& value) const;
    Value GetBehaviorStackCount(const Records::BehaviorStackCountValue& value) const;
    Value GetBehaviorElapsedTime(const Records::BehaviorElapsedTimeValue& value) const;
    Value GetBehaviorDuration(const Records::BehaviorDurationValue& value) const;
    Value GetUnitLevel(const Records::UnitLevel& value) const;
    Value GetAbilityLevel(const Records::AbilityLevel& value) const;
    Value GetDataUpgradeLevel(const Records::DataUpgradeLevel& value) const;

    /// A multiple of the effect's own amount; 0 unless the effect is of that kind.
    FP GetDamageAmount(const Records::Value& value) const;
    FP GetHealAmount(const Records::Value& value) const;

    /// False, with the null entity, when that role is a location or its unit no longer exists.
    bool SelectUnit(Records::UnitLocation location, Entity& unit) const;

    const Engine::EffectCaster EffectCaster;
    const Engine::EffectSource EffectSource;
    const Target EffectTarget;
    /// The effect being applied, or null.
    const EffectBase* const Effect;
    EntityManager& Entities;
    Engine::SharedDataSystem& SharedDataSystem;
    const Engine::SharedData& SharedData;
    Engine::GridPartitionSystem& GridPartitionSystem;
    Engine::SpawnSystem& SpawnSystem;

private:
    /// `reader` is a field or a getter of the component.
    template <typename Component, typename Reader>
    FP ReadUnit(Records::UnitLocation location, Reader Component::*reader) const;

    const PassiveBehaviorBufferElement* FindBehavior(Records::UnitLocation location,
                                                     const std::string& name) const;

    int m_namedExpressionDepth = 0;
};

/// Finds the systems that a context needs once, for those who make many.
class ExpressionContextFactory {
public:
    /// A default one may only be assigned.
    ExpressionContextFactory() = default;
    explicit ExpressionContextFactory(Platform::Ecs::World& world);

    ExpressionContext Make(const EffectCaster& caster, const EffectSource& source,
                           const Target& target, const EffectBase* effect = nullptr) const;

private:
    EntityManager* m_entities = nullptr;
    SharedDataSystem* m_sharedDataSystem = nullptr;
    GridPartitionSystem* m_gridPartitionSystem = nullptr;
    SpawnSystem* m_spawnSystem = nullptr;
};

}  // namespace QELM::Engine
