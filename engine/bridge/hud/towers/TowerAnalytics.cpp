/*
 * Derives analytics events from the words of an ability's name, so the order of those words
 * matters: the tower is the second, and an enhancement the fourth. A name that fits neither
 * pattern yields an empty list.
 */
#include "engine/bridge/hud/towers/TowerAnalytics.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/data/SharedData.h"
#include "platform/core/Text.h"

namespace QELM::Engine {

namespace {

std::vector<std::string> Words(std::string name) {
    std::ranges::replace_if(
        name, [](unsigned char c) { return std::isspace(c); }, ' ');
    return Platform::Text::Split(name, ' ');
}

std::optional<int> RankIn(const std::vector<std::string>& words, size_t index) {
    if (index >= words.size() || words[index].size() < 2) {
        return std::nullopt;
    }
    // Takes the digit after the first letter, so "R2" gives 2.
    return words[index][1] - '0';
}

std::string ToTenths(FP value) {
    // Adding zero turns a negative zero into a plain one.
    return Platform::Text::FromDouble(std::nearbyint(value.Raw() * 0x1p-32 * 10) / 10 + 0.0);
}

}  // namespace

bool IsRepeatable(const AbilityInfo& ability) {
    return ability.Proto.preserve_menu() && ability.Proto.command_card_display_text() != "MAX";
}

std::vector<Platform::Json> BuildTowerEvents(const AbilityInfo& ability, const FVector& location) {
    const auto named = [&](std::string_view part) {
        return ability.Name.find(part) != std::string::npos;
    };
    const std::vector<std::string> words = Words(ability.Name);
    const std::string place = fmt::format("({}, {})", ToTenths(location.x), ToTenths(location.z));

    std::vector<Platform::Json> events;
    // A rank here means that there are at least three words, so words[1] exists. The "Morph" test
    // is needed too, since "Enhance" as third word is also long enough to pass RankIn.
    if (const auto rank = RankIn(words, 2); rank && named("Morph")) {
        events.push_back({{"Tower", words[1]}, {"Rank", *rank}, {"Location", place}});
    }
    // Four words are needed for the enhancement's name; a missing fifth word is reported as rank
    // 0.
    if (named("Tower") && named("Enhance") && !named("Max") && IsRepeatable(ability) &&
        words.size() >= 4) {
        events.push_back({{"Tower", words[1]},
                          {"Enhancement", words[3]},
                          {"Rank", RankIn(words, 4).value_or(0)},
                          {"Location", place}});
    }
    return events;
}

}  // namespace QELM::Engine
