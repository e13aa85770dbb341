#pragma once

#include <string_view>

namespace Platform {

enum class RuntimePlatform { Linux, Android, IOS };

namespace Application {

inline constexpr std::string_view Version = "1.0.0";
inline constexpr std::string_view Identifier = "qelm.tarnwick";

#if defined(__ANDROID__)
inline constexpr RuntimePlatform BuiltFor = RuntimePlatform::Android;
#elif defined(__APPLE__)
inline constexpr RuntimePlatform BuiltFor = RuntimePlatform::IOS;
#else
inline constexpr RuntimePlatform BuiltFor = RuntimePlatform::Linux;
#endif

/// What the game takes itself to run on. Tests change it to reach another platform's branch.
inline RuntimePlatform RunningOn = BuiltFor;

/// Frames a second that whoever runs the frames should not exceed; below 1 for no limit.
inline int TargetFrameRate = -1;

}  // namespace Application
}  // namespace Platform
