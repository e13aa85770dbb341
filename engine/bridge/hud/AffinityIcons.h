#pragma once

#include <array>
#include <string>
#include <string_view>

namespace QELM::Engine {

/// The colours of the affinities 1 to 6.
inline constexpr std::array<std::string_view, 6> AffinityIconShortNames{"brown", "red",  "blue",
                                                                        "green", "gold", "purple"};

/// A family of sprites with one for each affinity, named by a prefix and the colour.
struct AffinityIcons {
    std::string_view Prefix;

    /// Empty for an index that is no affinity.
    std::string NameFor(int affinityIndex) const {
        if (affinityIndex < 1 || affinityIndex > std::ssize(AffinityIconShortNames)) {
            return {};
        }
        return std::string(Prefix).append(AffinityIconShortNames[affinityIndex - 1]);
    }
};

inline constexpr AffinityIcons AffinityIconNames{"icon_affinity_"};
inline constexpr AffinityIcons TowerSlotAffinityIconNames{"icon_towerslot_affinity_"};
inline constexpr AffinityIcons TowerSlotPriceIconNames{"icon_towerslot_price_"};

}  // namespace QELM::Engine
