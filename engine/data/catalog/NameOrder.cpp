#include "engine/data/catalog/NameOrder.h"

#include <fmt/format.h>
#include <unicode/coll.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <tuple>

#include "platform/core/Errors.h"

namespace QELM::Engine::NameOrder {
namespace {

const icu::Collator& RootCollator() {
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> created(
            icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            throw Platform::Error(fmt::format("Cannot sort names: {}.", u_errorName(status)));
        }
        return created;
    }();
    return *collator;
}

/// Bytes that compare as the name collates. Making them once is cheaper than collating every pair.
std::string SortKey(std::string_view name) {
    const auto text = icu::UnicodeString::fromUTF8(name);
    std::string key(RootCollator().getSortKey(text, nullptr, 0), '\0');
    RootCollator().getSortKey(text, reinterpret_cast<uint8_t*>(key.data()),
                              static_cast<int32_t>(key.size()));
    return key;
}

}  // namespace

std::vector<size_t> SortedIndices(std::span<const std::string_view> names) {
    std::vector<std::string> keys(names.size());
    std::ranges::transform(names, keys.begin(), SortKey);

    std::vector<size_t> indices(names.size());
    std::iota(indices.begin(), indices.end(), 0);
    // Different names can collate alike, and ids must not depend on the order they came in.
    std::ranges::sort(indices, {}, [&](size_t i) { return std::tie(keys[i], names[i]); });
    return indices;
}

}  // namespace QELM::Engine::NameOrder
