/*
 * Turns time into eased progress and runs the actions that fall due. Advance adds frame time to a
 * clock and hands the total to Seek, which takes off the delay, has ShowAt work out the loop and
 * fraction, and runs start, update, loop and complete actions in that order. Any of them may kill
 * the node, so liveness is checked again before the next.
 */
#include "platform/tween/TweenNode.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/geometry/Scalar.h"

namespace Platform {

namespace {

/// Frame times that add up to a duration may fall short of it by their rounding.
constexpr float Tolerance = 1e-5f;

}  // namespace

TweenNode::TweenNode(float loopDuration) : m_loopDuration(std::max(0.0f, loopDuration)) {}

float TweenNode::Duration() const {
    return Parameters.Loops < 0 ? INFINITY : m_loopDuration * std::max(Parameters.Loops, 1);
}

void TweenNode::Advance(float seconds) {
    if (IsPaused || m_complete) {
        return;
    }
    m_elapsed += seconds;
    Seek(static_cast<float>(m_elapsed));
    KillIfDone();
}

void TweenNode::Seek(float time) {
    const Busy busy(*this);
    time -= Parameters.Delay;
    if (time < -Tolerance) {
        // Every frame of the delay comes here. Rewind shows the start only if something was shown
        // since the last rewind, so a waiting tween leaves its target alone.
        Rewind();
        return;
    }
    const bool isEnd = time >= Duration() - Tolerance;
    if (!IsAlive() || (isEnd && m_complete)) {
        return;
    }
    // Rewind does not clear m_begun, so a restarted tween neither runs its start action nor reads
    // its start value again.
    const bool isFirst = !std::exchange(m_begun, true);
    if (isFirst) {
        Run(On.Start);
    }
    m_underWay = true;
    m_complete = isEnd;
    const int loopsBefore = m_loopsDone;
    const auto show = [&] {
        if (isFirst) {
            Begin();
        }
        m_loopsDone = ShowAt(std::max(time, 0.0f), isEnd);
    };
    if (!IsAlive() || !Log::Guard(show)) {
        Kill();
        return;
    }
    Run(On.Update);
    // A long frame may end several loops, yet the action runs once.
    if (m_loopsDone > loopsBefore) {
        Run(On.Loop);
    }
    if (m_complete) {
        Run(On.Complete);
    }
}

int TweenNode::ShowAt(float time, bool isEnd) {
    // With loops of 2 seconds, a time of 3 gives loop 1 and fraction 0.5. At the end the last loop
    // stands at fraction 1, which Yoyo turns into 0 if its index is odd, so two such loops finish
    // where they began.
    int loop = std::max(Parameters.Loops, 1) - 1;
    float fraction = 1;
    if (!isEnd && m_loopDuration > 0) {
        loop = FloorToInt(time / m_loopDuration);
        fraction = time / m_loopDuration - loop;
    }
    if (RunsBackwards(loop)) {
        fraction = 1 - fraction;
    }
    Show(loop, CustomCurve ? CustomCurve(fraction) : Eased(Parameters.Curve, fraction));
    return isEnd ? loop + 1 : loop;
}

void TweenNode::Rewind() {
    const Busy busy(*this);
    m_loopsDone = 0;
    m_complete = false;
    if (std::exchange(m_underWay, false) && IsAlive()) {
        Log::Guard([&] { ShowStart(); });
    }
}

void TweenNode::Restart() {
    IsPaused = false;
    m_elapsed = 0;
    Rewind();
}

void TweenNode::Complete() {
    if (std::isfinite(Duration())) {
        Seek(INFINITY);
        KillIfDone();
    }
}

void TweenNode::KillIfDone() {
    if (m_complete && Parameters.AutoKill) {
        Kill();
    }
}

void TweenNode::Kill() {
    const bool wasAlive = IsAlive();
    // Set before the kill action runs, so that an action which kills the tween again finds it dead
    // and does not recurse.
    m_killed = true;
    if (wasAlive) {
        const Busy busy(*this);
        OnKilled();
        Run(On.Kill, true);
    }
}

void TweenNode::Release() {
    On = {};
    CustomCurve = nullptr;
}

void TweenNode::Run(const Tween::Action& action, bool evenIfKilled) const {
    if (action && (evenIfKilled || IsAlive())) {
        // A copy, since an action may replace itself.
        Log::Guard(Tween::Action(action));
    }
}

}  // namespace Platform
