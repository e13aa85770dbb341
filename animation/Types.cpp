/*
 * Finds names by a linear search; of duplicates the first wins, so "a" in {"b", "a", "a"} gives 1.
 */
#include "animation/Types.h"

#include <algorithm>

namespace QM_AnimationSystem {

int IndexOf(const std::vector<std::string>& names, std::string_view name) {
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? NoId : static_cast<int>(found - names.begin());
}

}  // namespace QM_AnimationSystem
