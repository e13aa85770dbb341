#pragma once

namespace Platform {

/// The standard easing curves. An "In" starts gently, an "Out" ends gently.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce
};
// clang-format on

/// Progress at time `t`: exactly 0 up to 0 and exactly 1 from 1 on. The back and elastic curves
/// leave that range in between.
float Eased(Ease ease, float t);

}  // namespace Platform
