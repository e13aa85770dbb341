/*
 * Chooses the duration, effect and offset for each period of a persistent effect, each from its
 * own list and by its own select mode. The three lists share one array of indices, and a run marks
 * the stretch that belongs to one of them. Runs write through to the state, so their heads,
 * cursors and lengths outlast the call that made them. Begin must come before Next, because it
 * lays out the runs and also prepares the first period.
 */
#include "engine/simulation/effects/PersistentPeriods.h"

#include "engine/data/effects/EffectProtoExtensions.h"

namespace QELM::Engine {
namespace {

using PersistentRecord = Proto::EffectPersistent;

// Bounds the redraws, so that a random source that keeps giving the same index cannot hold up the
// loop.
constexpr int MaxDrawsForNoRepeat = 100;

}  // namespace

void PersistentPeriods::Begin() {
    // All three runs must be laid out before Next reads them. Each call also returns the cursor
    // that is put in place after the first period has been chosen.
    const PersistentRecord& record = m_effect.Proto.persistent();
    const int durationCursor = AddBufferElement(Durations(), record.periodic_durations_size());
    const int effectCursor = AddBufferElement(Effects(), record.periodic_effects_size());
    const int offsetCursor = AddBufferElement(Offsets(), record.periodic_effect_offsets_size());
    Next();

    // Under a random mode the second period therefore follows on from a draw of its own, not from
    // what the first period used.
    m_state.PeriodicDurationBufferCurr = durationCursor;
    m_state.PeriodicEffectBufferCurr = effectCursor;
    m_state.PeriodicOffsetBufferCurr = offsetCursor;
}

bool PersistentPeriods::Next() {
    // The count of completed periods is only read here, so calling Next does not by itself use up
    // a period.
    if (m_state.CompletedPeriods >= m_effect.Proto.persistent().periodic_count()) {
        return false;
    }
    // In this order, for the order of the random draws.
    m_state.PeriodicDurationBufferCurr = NextDuration();
    m_state.PeriodicEffectBufferCurr = NextEffect();
    m_state.PeriodicOffsetBufferCurr = NextOffset();
    // The run is fetched after the cursors have moved. For an empty list the value in the state is
    // left as it was.
    if (const Run run = Durations(); run.Length > 0) {
        m_state.PeriodicDuration = GetDuration(PositionAt(run));
    }
    if (const Run run = Effects(); run.Length > 0) {
        m_state.PeriodicEffect = GetEffect(PositionAt(run));
    }
    if (const Run run = Offsets(); run.Length > 0) {
        m_state.PeriodicOffset = GetOffset(PositionAt(run));
    }
    return true;
}

int PersistentPeriods::NextDuration() {
    return NextCursor(Durations(), m_effect.Proto.persistent().periodic_durations_size());
}

int PersistentPeriods::NextEffect() {
    return NextCursor(Effects(), m_effect.Proto.persistent().periodic_effects_size());
}

int PersistentPeriods::NextOffset() {
    return NextCursor(Offsets(), m_effect.Proto.persistent().periodic_effect_offsets_size());
}

int PersistentPeriods::NextCursor(const Run& run, int listSize) {
    // An empty list never reaches GetNextIndex, where the remainder by its length would divide by
    // zero.
    return listSize == 0 ? 0 : GetNextIndex(run);
}

int PersistentPeriods::PositionAt(const Run& run) const {
    // The cursor counts within the run, and the stored index points into the effect's own list.
    // After a shuffle the two can differ.
    return m_order[run.Head + run.Cursor].Index;
}

FP PersistentPeriods::GetDuration(int position) const {
    const PersistentRecord& record = m_effect.Proto.persistent();
    // A position past the end of the list gives zero instead of reading outside it.
    return position < record.periodic_durations_size() ? FP(record.periodic_durations(position))
                                                       : FP::Zero;
}

int PersistentPeriods::GetEffect(int position) const {
    const auto& effects = m_effect.PeriodicEffects;
    // Both a position past the end and an empty slot give the effect id 0.
    const EffectBase* effect = position < std::ssize(effects) ? effects[position] : nullptr;
    return effect != nullptr ? effect->EffectId : 0;
}

FVector PersistentPeriods::GetOffset(int position) const {
    const PersistentRecord& record = m_effect.Proto.persistent();
    return position < record.periodic_effect_offsets_size()
               ? EffectProtoExtensions::ToFVector(record.periodic_effect_offsets(position))
               : FVector::zero;
}

PersistentPeriods::Run PersistentPeriods::Durations() const {
    return {m_state.PeriodicDurationBufferHead, m_state.PeriodicDurationBufferCurr,
            m_state.PeriodicDurationBufferLen,
            m_effect.Proto.persistent().periodic_duration_select_mode()};
}

PersistentPeriods::Run PersistentPeriods::Effects() const {
    return {m_state.PeriodicEffectBufferHead, m_state.PeriodicEffectBufferCurr,
            m_state.PeriodicEffectBufferLen,
            m_effect.Proto.persistent().periodic_effect_select_mode()};
}

PersistentPeriods::Run PersistentPeriods::Offsets() const {
    return {m_state.PeriodicOffsetBufferHead, m_state.PeriodicOffsetBufferCurr,
            m_state.PeriodicOffsetBufferLen,
            m_effect.Proto.persistent().periodic_offset_select_mode()};
}

// Appends the indices 0 to count - 1 and returns a starting cursor. With an empty array and lists
// of 2, 3 and 1 entries, the heads are 0, 2 and 5, so cursor 1 in the second run reads element 3.
int PersistentPeriods::AddBufferElement(const Run& run, int count) {
    run.Head = static_cast<int>(m_order.size());
    // One before the start, so that the first step in sequence lands on entry 0.
    run.Cursor = -1;
    run.Length = count;
    for (int index = 0; index < count; ++index) {
        m_order.push_back({index});
    }
    switch (run.Mode) {
        case PersistentRecord::SEQUENCE: return 0;
        case PersistentRecord::RANDOM:
        case PersistentRecord::RANDOM_NO_REPEAT: return m_random.Next(0, count - 1);
        case PersistentRecord::RANDOM_SHUFFLE: Shuffle(run); return 0;
        default:
            throw Platform::ArgumentOutOfRangeError(
                fmt::format("mode: the effect <{}> has the unknown select mode {}.", m_effect.Name,
                            static_cast<int>(run.Mode)),
                Platform::LogKind::Plain, Platform::LogSubject::Defined(m_effect.Name));
    }
}

int PersistentPeriods::GetNextIndex(const Run& run) {
    const int last = run.Length - 1;
    switch (run.Mode) {
        case PersistentRecord::RANDOM: return m_random.Next(0, last);
        case PersistentRecord::RANDOM_NO_REPEAT:
            // A list with one entry skips the loop, since it has nothing else to offer. If each
            // draw matches the cursor, the result is 0, which may then be a repeat.
            for (int draws = 0; last > 0 && draws < MaxDrawsForNoRepeat; ++draws) {
                if (const int next = m_random.Next(0, last); next != run.Cursor) {
                    return next;
                }
            }
            return 0;
        case PersistentRecord::RANDOM_SHUFFLE:
            // The run is reordered once its last entry has been used, and the step below wraps to
            // 0. With 3 entries the cursor goes 0, 1, 2, then a new order begins at 0, so each
            // pass uses every entry once.
            if (run.Cursor == last) {
                Shuffle(run);
            }
            [[fallthrough]];
        case PersistentRecord::SEQUENCE: return (run.Cursor + 1) % run.Length;
        default: return 0;
    }
}

void PersistentPeriods::Shuffle(const Run& run) {
    // Walks from the back and swaps each place with one drawn from the head up to it. The bounds
    // are those of the run, so the other lists in the shared array keep their order.
    for (int last = run.Head + run.Length - 1; last > run.Head; --last) {
        const int other = m_random.Next(run.Head, last);
        std::swap(m_order[other], m_order[last]);
    }
}

}  // namespace QELM::Engine
