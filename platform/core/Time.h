#pragma once

namespace Platform {

/// The engine's clock, in seconds. Frame time stands still during a frame, and knows nothing of
/// a battle's pause or speed.
class Time {
public:
    /// Frames begun so far: 1 during the first.
    static int FrameCount() { return s_frameCount; }

    /// Length of the current frame.
    static float DeltaTime() { return s_deltaTime; }

    /// Sum of all frame lengths, the current one included.
    static double Now() { return s_now; }

    /// Wall-clock time since the process began. For logs and statistics: it never repeats.
    static double RealTime();

    /// Starts the next frame. It lasts `Settings::FrameTime` when that is set, and otherwise as
    /// long as the last one really took.
    static void BeginFrame();

    /// Starts the next frame with a length of the caller's choosing.
    static void BeginFrame(float seconds);

    /// Blocks the calling thread.
    static void Sleep(double seconds);

    static void Reset();

private:
    static inline int s_frameCount = 0;
    static inline float s_deltaTime = 0;
    static inline double s_now = 0;
    static inline double s_lastFrameStart = 0;
};

}  // namespace Platform
