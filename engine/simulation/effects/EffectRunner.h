#pragma once

#include "engine/components/EffectContext.h"
#include "engine/simulation/effects/ListPool.h"

namespace QELM::Engine {

struct Action;
struct ActionContext;
struct EffectBase;

/// The one way in which an effect takes hold. Handlers apply further effects through it, to any
/// depth that sound data needs.
class EffectRunner {
public:
    /// Deeper effects are skipped: only a cycle in the data, or two damage responses that answer
    /// each other, should come this far.
    static constexpr int MaxDepth = 256;

    /// A cycle that forks would reach the depth limit all but for ever. After so many skips, the
    /// rest of the outermost effect is given up.
    static constexpr int MaxSkips = 1024;

    explicit EffectRunner(ActionContext& context) : m_context(context) {}

    /// Runs the handler of the effect's kind, and then the script's triggers for it, whatever came
    /// of it. Throws for an id outside the catalog.
    void ApplyEffect(int effectId, const EffectCaster& caster, const EffectSource& source,
                     const Target& target);

    /// Goes on with a unit-list enumeration after its delay. Other kinds are ignored.
    void ApplyEffectWithParameter(const Action& action);

private:
    friend class EffectBatch;
    class Nesting;

    struct PendingEffect {
        int EffectId;
        EffectCaster Caster;
        EffectSource Source;
        Engine::Target Target;
    };

    /// False when the effect is to be skipped.
    bool MayNest(const EffectBase& effect);

    ActionContext& m_context;
    int m_depth = 0;
    /// Within the outermost effect.
    int m_skips = 0;
    ListPool<PendingEffect> m_batches;
};

/// Effects that are decided while a unit's behaviours are read, and applied once that is over.
class EffectBatch {
public:
    explicit EffectBatch(EffectRunner& runner) : m_runner(runner), m_effects(runner.m_batches) {}

    void Add(int effectId, const EffectCaster& caster, const EffectSource& source,
             const Target& target) {
        m_effects->push_back({effectId, caster, source, target});
    }

    /// In the order added.
    void Apply() const {
        for (const auto& effect : *m_effects) {
            m_runner.ApplyEffect(effect.EffectId, effect.Caster, effect.Source, effect.Target);
        }
    }

private:
    EffectRunner& m_runner;
    ListPool<EffectRunner::PendingEffect>::Lease m_effects;
};

}  // namespace QELM::Engine
