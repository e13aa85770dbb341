/*
 * Turns a layer's name into its number through a fixed table; the match is exact, so "UI" gives 5
 * but "ui" gives -1.
 */
#include "platform/scene/Layers.h"

#include <utility>

namespace Platform {

int Layers::FromName(std::string_view name) {
    constexpr std::pair<std::string_view, int> Named[] = {
        {"Default", Default}, {"Water", Water}, {"UI", Ui},
        {"terrain", Terrain}, {"props", Props}, {"dynamic", Dynamic}};
    for (const auto& [known, layer] : Named) {
        if (known == name) {
            return layer;
        }
    }
    return -1;
}

}  // namespace Platform
