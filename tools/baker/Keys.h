#pragma once

#include <algorithm>
#include <vector>

#include "platform/geometry/Color.h"

namespace Baker {

/// The value at `position`, where key n lies at n and straight lines join the keys. Beyond the
/// ends it is level, and without keys it is `fallback`.
template <typename T>
T BetweenKeys(const std::vector<T>& keys, float position, const T& fallback) {
    if (keys.empty()) {
        return fallback;
    }
    const int last = static_cast<int>(keys.size()) - 1;
    const int before = std::clamp(Platform::FloorToInt(position), 0, last);
    return Platform::Lerp(keys[before], keys[std::min(before + 1, last)], position - before);
}

/// The same for keys spread evenly over a time from 0 to 1.
template <typename T>
T AlongKeys(const std::vector<T>& keys, float time, const T& fallback = {}) {
    return BetweenKeys(keys, time * (static_cast<float>(keys.size()) - 1), fallback);
}

}  // namespace Baker
