#include "platform/tween/Tweens.h"

#include <utility>
#include <vector>

#include "platform/core/Time.h"
#include "platform/scene/FrameLoop.h"
#include "platform/tween/TweenNode.h"

namespace Platform::Tweens {

namespace {

using Nodes = std::vector<std::shared_ptr<TweenNode>>;

class MotionNode : public TweenNode {
public:
    MotionNode(float duration, std::function<Motion()> begin)
        : TweenNode(duration), m_begin(std::move(begin)) {}

    void Release() override {
        TweenNode::Release();
        m_begin = nullptr;
        m_motion = nullptr;
    }

private:
    void Begin() override { m_motion = m_begin(); }

    void Show(int loop, float progress) override {
        m_motion(Parameters.Looping == LoopType::Incremental ? loop + progress : progress);
    }

    std::function<Motion()> m_begin;
    Motion m_motion;
};

struct State {
    Nodes Running;
    Settings Options;
    Random Shakes{0};
};

State& Current() {
    static State state;
    return state;
}

bool RunsByItself(const std::shared_ptr<TweenNode>& node) {
    return node->IsAlive() && !node->IsNested;
}

/// A list of its own, since actions start and kill tweens while it is walked.
Nodes Select(const Object* target = nullptr) {
    Nodes nodes;
    for (const auto& node : Current().Running) {
        if (RunsByItself(node) && (!target || (node->Target && node->Target->Get() == target))) {
            nodes.push_back(node);
        }
    }
    return nodes;
}

void KillEach(const Nodes& nodes, bool complete) {
    for (const auto& node : nodes) {
        Tween(node).Kill(complete);
    }
}

void Sweep() {
    for (auto& node : std::exchange(Current().Running, {})) {
        if (RunsByItself(node)) {
            Current().Running.push_back(std::move(node));
        } else if (!node->IsAlive()) {
            node->Release();
        }
    }
}

void JoinFrameLoop() {
    FrameLoop::AddPermanent(Phase::Tweens, [] { Update(Time::DeltaTime()); });
    FrameLoop::OnReset(Reset);
}

}  // namespace

Settings& CurrentSettings() {
    return Current().Options;
}

Tween Start(float duration, std::function<Motion()> begin) {
    return Start(std::make_shared<MotionNode>(duration, std::move(begin)));
}

Tween Start(std::shared_ptr<TweenNode> node) {
    [[maybe_unused]] static const bool joined = (JoinFrameLoop(), true);
    node->Parameters = CurrentSettings().Defaults;
    Current().Running.push_back(node);
    return Tween(std::move(node));
}

Tween After(float seconds, Tween::Action action) {
    return Start(seconds, []() -> Motion { return [](float) {}; })
        .Set({})
        .OnComplete(std::move(action));
}

void Kill(const Object& target, bool complete) {
    KillEach(Select(&target), complete);
}

void KillAll(bool complete) {
    KillEach(Select(), complete);
}

bool IsTweening(const Object& target) {
    return !Select(&target).empty();
}

void Update(float deltaTime) {
    for (const auto& node : Select()) {
        if (RunsByItself(node)) {
            node->Advance(deltaTime * CurrentSettings().TimeScale);
        }
    }
    Sweep();
}

Random& Generator() {
    return Current().Shakes;
}

void Reset() {
    for (const auto& node : std::exchange(Current(), {}).Running) {
        node->Release();
        node->Kill();
    }
}

}  // namespace Platform::Tweens
