#pragma once

#include "engine/components/PersistentEffectComponent.h"
#include "engine/data/effects/Effects.h"

namespace QELM::Engine {

/// Picks each period's duration, effect and offset from a persistent effect's three lists, by each
/// list's select mode. A view of one effect entity's state, made for the occasion.
class PersistentPeriods {
public:
    PersistentPeriods(const EffectPersistent& effect, PersistentEffectComponent& state,
                      Buffer<PersistentEffectBufferElement>& order, FRandom& random)
        : m_effect(effect), m_state(state), m_order(order), m_random(random) {}

    /// Fills the empty buffer and picks the first period. Throws for an unknown select mode.
    void Begin();

    /// Picks the next period; false when all are done. An empty list leaves its value as it was.
    bool Next();

private:
    using SelectMode = Proto::EffectPersistent::SelectMode;

    /// One list's stretch of the buffer.
    struct Run {
        int& Head;
        int& Cursor;
        int& Length;
        SelectMode Mode;
    };

    Run Durations() const;
    Run Effects() const;
    Run Offsets() const;

    /// Appends a run of `count` positions, and returns the cursor that it starts with.
    int AddBufferElement(const Run& run, int count);

    /// The next cursor of each run; 0 for an empty list.
    int NextDuration();
    int NextEffect();
    int NextOffset();
    int NextCursor(const Run& run, int listSize);
    int GetNextIndex(const Run& run);

    /// The position in its list that a run's cursor points at.
    int PositionAt(const Run& run) const;

    /// What a position of each list holds; zero when the position lies beyond it.
    FP GetDuration(int position) const;
    int GetEffect(int position) const;
    FVector GetOffset(int position) const;
    void Shuffle(const Run& run);

    const EffectPersistent& m_effect;
    PersistentEffectComponent& m_state;
    Buffer<PersistentEffectBufferElement>& m_order;
    FRandom& m_random;
};

}  // namespace QELM::Engine
