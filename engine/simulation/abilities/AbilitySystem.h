#pragma once

#include <vector>

#include "engine/simulation/SystemBases.h"
#include "engine/simulation/abilities/AbilityUpdateJob.h"
#include "engine/simulation/evaluators/ExpressionContext.h"

namespace QELM::Engine {

class ActionSystem;
class ActorEventSink;
class InputSystem;
struct AbilityInfo;
struct DataReference;

/// Runs casts from their start to their cooldown, and starts at most one automatic ability a frame
/// in the whole world. The action queue asks it whether a cast may start, and tells it the outcome.
///
/// An ability is named by its catalog id, which means the caster's first slot with that id. The
/// caster, and a target unit, must exist.
class AbilitySystem final : public JobComponentSystemWithInitializer {
public:
    AbilitySystem();

    void InitializeCrossReferences() override;

    /// A slot with full charges. A negative maximum gives one charge, and more without limit.
    static AbilityBufferElement NewSlot(const AbilityInfo& ability);

    /// Ready and affordable.
    bool AbilityCanBeCast(int abilityId, Entity caster) const;

    /// Idle with a charge left, enabled or not. Both log a slot that the caster lacks.
    bool AbilityIsReady(int abilityId, Entity caster) const;
    bool AbilityIsInStage(int abilityId, Entity caster, AbilityStage stage) const;

    bool AbilityHasEnoughCost(int abilityId, Entity caster) const;

    /// Pays all of the cost, or none of it and gives false.
    bool TryConsumeAbilityCost(int abilityId, Entity caster);

    /// Whether the target is in range. Some range modes move a location until it is.
    bool CheckRangeMode(int abilityId, Entity caster, Target& target) const;

    /// Starts the cast unless a validator or a cast of the same family forbids it; one of a lower
    /// priority is cancelled instead. Readiness and cost are for the caller to test.
    bool TryStartAbility(int abilityId, Entity caster, const Target& target);

    /// Starts the cast of one of the caster's slots, whatever its stage.
    void StartAbility(Entity caster, const Target& target, AbilityBufferElement& slot);

    /// Tells a casting slot its outcome; only a success uses up a charge.
    void SignalAbility(Entity caster, int abilityId, bool castSucceeded);

private:
    void OnUpdate() override;

    const AbilityInfo& AbilityOf(int abilityId) const;
    AbilityBufferElement* FindSlot(int abilityId, Entity caster) const;
    AbilityBufferElement* FindSlotOrReport(int abilityId, Entity caster) const;
    const DataReference* FailingValidator(const AbilityInfo& ability, Entity caster,
                                          const Target& target) const;
    bool FilterIncludes(const AbilityInfo& ability, Entity caster, Entity target) const;
    bool PassesManualValidators(const AbilityInfo& ability, Entity caster,
                                const Target& target) const;
    /// False when the other cast has to be left to run.
    bool TryDisplace(const AbilityInfo& ability, AbilityBufferElement& other) const;

    void ProcessAutoAbilityQueue();
    void ProcessPlayAnimationQueue();
    void ProcessCastAbilityQueue();

    std::vector<CastAbilityCmd> m_castAbilityQueue;
    std::vector<StartAbilityAnimationCmd> m_abilityStartAnimationQueue;
    std::vector<AutoAbilityValidateCmd> m_autoAbilityValidateQueue;

    ActionSystem* m_actionSystem = nullptr;
    ActorEventSink* m_actorSystem = nullptr;
    SharedDataSystem* m_sharedDataSystem = nullptr;
    InputSystem* m_inputSystem = nullptr;
    ExpressionContextFactory m_contexts;
    EntityQuery m_entityQuery;
};

}  // namespace QELM::Engine
