#pragma once

#include "platform/tween/Tween.h"

namespace Platform {

class SequenceNode;

/// Tweens on one time line, which is itself a tween. Fill it in the frame in which it is made, and
/// give each tween its settings before adding it; from then on the sequence alone drives it.
class Sequence : public Tween {
public:
    /// Starts an empty sequence.
    Sequence();

    /// At the sequence's end. A tween that loops forever is an ArgumentError.
    Sequence Append(const Tween& tween) const;

    /// Together with the tween that was appended last.
    Sequence Join(const Tween& tween) const;

    Sequence Insert(float seconds, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendAction(Action action) const;

private:
    SequenceNode& Node() const;
};

}  // namespace Platform
