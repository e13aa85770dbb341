#pragma once

#include <utility>

namespace QM {

/// Whether `index` names an entry of `list`. Editing calls with any other index do nothing.
template <typename List>
bool IsIndexOf(int index, const List& list) {
    return index >= 0 && std::cmp_less(index, list.size());
}

}  // namespace QM
