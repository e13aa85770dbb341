/*
 * Passes each call on a handle to the node that it shares with the running animation. Setters,
 * actions and controls go through Edit, which applies a change only while the node is alive and
 * returns a handle for chaining. Most changes land in fields that the node reads at its next seek,
 * while Restart, Complete and Kill act at once. IsComplete and Duration still answer from the node
 * after it has ended.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenNode.h"
#include "platform/tween/Tweens.h"

namespace Platform {

template <typename Change>
Tween Tween::Edit(Change change) const {
    // An action may overwrite this Tween while the change runs.
    const Tween self = *this;
    // The copy also shares ownership, so the raw pointer stays valid even if an action drops the
    // last other handle.
    if (TweenNode* node = Live()) {
        change(*node);
    }
    return self;
}

TweenNode* Tween::Live() const {
    return m_node && m_node->IsAlive() ? m_node.get() : nullptr;
}

Tween Tween::SetEase(Ease ease) const {
    return Edit([&](TweenNode& node) {
        node.Parameters.Curve = ease;
        // ShowAt prefers a custom curve, so one left here would hide the new ease.
        node.CustomCurve = nullptr;
    });
}

Tween Tween::SetEase(std::function<float(float)> curve) const {
    return Edit([&](TweenNode& node) { node.CustomCurve = std::move(curve); });
}

Tween Tween::SetDelay(float seconds) const {
    return Edit([&](TweenNode& node) { node.Parameters.Delay = seconds; });
}

Tween Tween::SetLoops(int count, LoopType type) const {
    return Edit([&](TweenNode& node) {
        node.Parameters.Loops = count;
        node.Parameters.Looping = type;
    });
}

Tween Tween::SetAutoKill(bool autoKill) const {
    return Edit([&](TweenNode& node) { node.Parameters.AutoKill = autoKill; });
}

Tween Tween::Set(const TweenParameters& parameters) const {
    // The custom curve is not among the parameters, so one set earlier still wins over the new
    // Curve.
    return Edit([&](TweenNode& node) { node.Parameters = parameters; });
}

Tween Tween::SetTarget(const Object& target) const {
    return Edit([&](TweenNode& node) {
        node.Target.emplace(target);
        // The index takes its key from the node's target, which therefore has to be set first.
        Tweens::Detail::Targeted(m_node);
    });
}

Tween Tween::OnStart(Action action) const {
    return Edit([&](TweenNode& node) { node.On.Start = std::move(action); });
}

Tween Tween::OnUpdate(Action action) const {
    return Edit([&](TweenNode& node) { node.On.Update = std::move(action); });
}

Tween Tween::OnLoop(Action action) const {
    return Edit([&](TweenNode& node) { node.On.Loop = std::move(action); });
}

Tween Tween::OnComplete(Action action) const {
    return Edit([&](TweenNode& node) { node.On.Complete = std::move(action); });
}

Tween Tween::OnKill(Action action) const {
    return Edit([&](TweenNode& node) { node.On.Kill = std::move(action); });
}

void Tween::Play() const {
    Edit([](TweenNode& node) { node.IsPaused = false; });
}

void Tween::Pause() const {
    Edit([](TweenNode& node) { node.IsPaused = true; });
}

void Tween::Restart() const {
    Edit(std::mem_fn(&TweenNode::Restart));
}

void Tween::Complete() const {
    Edit(std::mem_fn(&TweenNode::Complete));
}

void Tween::Kill(bool complete) const {
    Edit([&](TweenNode& node) {
        // Completing may already kill the node through AutoKill, and the second kill then runs
        // nothing. A tween that loops forever ignores Complete and ends where it stands.
        if (complete) {
            node.Complete();
        }
        node.Kill();
    });
}

bool Tween::IsAlive() const {
    return Live() != nullptr;
}

bool Tween::IsPlaying() const {
    return IsAlive() && !m_node->IsPaused && !m_node->IsComplete();
}

bool Tween::IsComplete() const {
    return m_node && m_node->IsComplete();
}

float Tween::Duration() const {
    return m_node ? m_node->Duration() : 0;
}

}  // namespace Platform
