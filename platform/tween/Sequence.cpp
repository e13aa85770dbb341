/*
 * Plays tweens on a shared time line. SequenceNode keeps them sorted by start and, whenever its
 * own progress is shown, seeks each to its place in time. The Sequence methods work out where a
 * tween starts and pass it to the node, which grows to hold it.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <ranges>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/tween/TweenNode.h"
#include "platform/tween/Tweens.h"

namespace Platform {

class SequenceNode : public TweenNode {
public:
    SequenceNode() : TweenNode(0) {}

    void Insert(float start, std::shared_ptr<TweenNode> node) {
        // The outer sequence reads a node's duration just once, on insertion, so a nested sequence
        // must not grow afterwards.
        if (!std::isfinite(node->Duration()) || node->IsNested || node.get() == this || IsNested) {
            throw ArgumentError(
                "A sequence takes only tweens that end and are in no sequence, and none once it is "
                "in one itself.");
        }
        node->IsNested = true;
        // A tween of 2 seconds with a delay of 0.5, inserted at 1, makes the sequence last at
        // least 3.5.
        const float end = start + node->Parameters.Delay + node->Duration();
        m_loopDuration = std::max(m_loopDuration, end);
        // Goes behind items with the same start, so that among equals the one added last also
        // writes last when time runs forwards.
        const auto place = std::ranges::upper_bound(m_items, start, {}, &Item::Start);
        m_items.insert(place, {start, std::move(node)});
    }

    float Length() const { return m_loopDuration; }

    void Release() override {
        TweenNode::Release();
        for (const Item& item : m_items) {
            item.Node->Release();
        }
    }

    // The start of the tween appended last, where Join puts its own.
    float LastAppended = 0;

private:
    struct Item {
        float Start;
        std::shared_ptr<TweenNode> Node;
    };

    void Show(int loop, float progress) override {
        if (loop != m_loop) {
            // The frame has stepped over the loop's end, where actions may be waiting.
            ShowTime(RunsBackwards(m_loop) ? 0 : m_loopDuration);
            // A yoyo turns round where it is, while other loops begin again from the start.
            if (Parameters.Looping != LoopType::Yoyo) {
                ShowStart();
            }
            // Must follow ShowStart, which sets the loop to 0.
            m_loop = loop;
        }
        ShowTime(progress * m_loopDuration);
    }

    void ShowTime(float time) {
        // Where two items move the same thing, the one that is reached last must write last.
        const bool forwards = time >= m_time;
        m_time = time;
        // An item's action may move this sequence to another time or kill it; the rest of this
        // pass would then be out of date, so it stops.
        for (size_t i = 0; i < m_items.size() && m_time == time && IsAlive(); ++i) {
            // A copy, which keeps the node alive and stays valid if an action changes the list.
            const Item item = m_items[forwards ? i : m_items.size() - 1 - i];
            item.Node->Seek(time - item.Start);
        }
    }

    void ShowStart() override {
        m_loop = 0;
        // Lies before time 0, so the next showing at 0 or later counts as forwards.
        m_time = -1;
        // In reverse, so that of several items moving one thing the earliest has the last word on
        // where it starts.
        for (const Item& item : std::views::reverse(m_items)) {
            item.Node->Rewind();
        }
    }

    void OnKilled() override {
        for (const Item& item : m_items) {
            item.Node->Kill();
        }
    }

    std::vector<Item> m_items;
    int m_loop = 0;
    float m_time = -1;
};

Sequence::Sequence() : Tween(Tweens::Start(std::make_shared<SequenceNode>())) {
    // Show turns progress straight into seconds, so another ease would bend the timing of all the
    // items.
    SetEase(Ease::Linear);
}

SequenceNode& Sequence::Node() const {
    return static_cast<SequenceNode&>(*m_node);
}

Sequence Sequence::Append(const Tween& tween) const {
    // Must be read before Join adds the tween: after a first tween of 2 seconds, the next starts
    // at 2.
    Node().LastAppended = Node().Length();
    return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const {
    return Insert(Node().LastAppended, tween);
}

Sequence Sequence::Insert(float seconds, const Tween& tween) const {
    // If either has ended, the call quietly adds nothing.
    if (IsAlive() && tween.IsAlive()) {
        Node().Insert(seconds, tween.m_node);
    }
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    return Append(Tweens::After(seconds, {}));
}

Sequence Sequence::AppendAction(Action action) const {
    // Checked before the tween is made, since Insert would drop it and leave the action outside
    // this time line.
    return IsAlive() ? Append(Tweens::After(0, std::move(action))) : *this;
}

}  // namespace Platform
