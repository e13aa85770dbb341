#include "platform/tween/Tweens.h"

#include <algorithm>
#include <unordered_map>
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
    /// In the order started. Killed ones stay until the frame's sweep, or until they are as many as
    /// the rest, so that a caller that starts and kills a tween over and over does not heap them
    /// up.
    Nodes Running;
    /// The same, by target, for those that have one. A killed tween is dropped from its target's
    /// list when the target's tweens are killed, so that each kill touches only its own.
    std::unordered_map<const Object*, Nodes> ByTarget;
    /// How many were left after the last sweep.
    size_t Kept = 0;
    size_t Work = 0;
    uint64_t Started = 0;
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

bool IsOf(const std::shared_ptr<TweenNode>& node, const Object* target) {
    return node->Target && node->Target->Get() == target;
}

/// A list of its own, since actions start and kill tweens while it is walked.
Nodes Select() {
    Current().Work += Current().Running.size();
    Nodes nodes;
    for (const auto& node : Current().Running) {
        if (RunsByItself(node)) {
            nodes.push_back(node);
        }
    }
    return nodes;
}

Nodes Select(const Object& target) {
    Nodes nodes;
    const auto found = Current().ByTarget.find(&target);
    if (found != Current().ByTarget.end()) {
        Current().Work += found->second.size();
        for (const auto& node : found->second) {
            if (RunsByItself(node) && IsOf(node, &target)) {
                nodes.push_back(node);
            }
        }
    }
    // A tween given its target after others were started, or given it twice, is listed out of
    // the order started, or twice.
    std::ranges::sort(nodes, {}, &TweenNode::StartedAs);
    const auto repeats = std::ranges::unique(nodes);
    nodes.erase(repeats.begin(), repeats.end());
    return nodes;
}

void KillEach(const Nodes& nodes, bool complete) {
    Current().Work += nodes.size();
    for (const auto& node : nodes) {
        Tween(node).Kill(complete);
    }
}

/// Drops the tweens that have ended, and those that a sequence has taken over. One whose function
/// is running stays until the next time, since letting go of it would destroy what runs.
void Sweep() {
    State& state = Current();
    state.Work += state.Running.size();
    state.ByTarget.clear();
    for (auto& node : std::exchange(state.Running, {})) {
        if (RunsByItself(node) || (!node->IsAlive() && node->IsBusy())) {
            if (node->Target) {
                state.ByTarget[node->Target->Get()].push_back(node);
            }
            state.Running.push_back(std::move(node));
        } else if (!node->IsAlive()) {
            node->Release();
        }
    }
    state.Kept = state.Running.size();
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
    State& state = Current();
    node->StartedAs = ++state.Started;
    // Sweeping at twice what the last sweep kept costs each start a share of the walk, however
    // many tweens were killed in between.
    constexpr size_t Slack = 64;
    if (state.Running.size() >= 2 * state.Kept + Slack) {
        Sweep();
    }
    ++state.Work;
    state.Running.push_back(node);
    return Tween(std::move(node));
}

Tween After(float seconds, Tween::Action action) {
    return Start(seconds, []() -> Motion { return [](float) {}; })
        .Set({})
        .OnComplete(std::move(action));
}

void Kill(const Object& target, bool complete) {
    KillEach(Select(target), complete);
    // The kill actions may have started tweens of this target, which stay.
    const auto found = Current().ByTarget.find(&target);
    if (found != Current().ByTarget.end()) {
        Current().Work += found->second.size();
        std::erase_if(found->second, [](const auto& node) { return !node->IsAlive(); });
    }
}

void KillAll(bool complete) {
    KillEach(Select(), complete);
}

bool IsTweening(const Object& target) {
    return !Select(target).empty();
}

size_t Work() {
    return Current().Work;
}

void Detail::Targeted(const std::shared_ptr<TweenNode>& node) {
    Current().ByTarget[node->Target->Get()].push_back(node);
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
