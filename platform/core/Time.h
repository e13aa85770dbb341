#pragma once

namespace Platform {

/// The engine's clock, in seconds. Frame time stands still during a frame, and knows nothing of
/// a battle's pause or speed.
class Time {
public:
    /// Frames begun so far: 1 during the first.
    static int FrameCount() { return s_frameCount; }

    /// Length of the current frame, times the scale.
    static float DeltaTime() { return s_deltaTime; }
    static float UnscaledDeltaTime() { return s_unscaledDeltaTime; }

    /// How fast frame time runs, from the next frame on; 1 unless a menu script changes it.
    static float Scale() { return s_scale; }
    static void SetScale(float scale) { s_scale = scale > 0 ? scale : 0; }

    /// Sum of all frame lengths, the current one included.
    static double Now() { return s_now; }
    static double UnscaledNow() { return s_unscaledNow; }

    /// Wall-clock time since the process began. For logs and statistics: it never repeats.
    static double RealTime();

    /// The wall clock's millisecond, 0 to 999, as a seed. Always 0 in a run that must repeat.
    static int ClockMillisecond();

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
    static inline float s_unscaledDeltaTime = 0;
    static inline float s_scale = 1;
    static inline double s_now = 0;
    static inline double s_unscaledNow = 0;
    static inline double s_lastFrameStart = 0;
};

}  // namespace Platform
