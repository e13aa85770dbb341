#include "tools/baker/Recipes.h"

#include <fmt/format.h>

#include <map>

#include "platform/core/Errors.h"
#include "tools/baker/crowds/CrowdRecipe.h"

namespace Baker {
namespace {

/// The build bakes the kinds that CMakeLists.txt lists.
const std::map<std::string, void (*)(Job&)> Recipes = {
    {"crowd", BakeCrowd},
};

}  // namespace

void Bake(Job& job) {
    const auto recipe = Recipes.find(job.Kind());
    if (recipe == Recipes.end()) {
        throw Platform::FormatError(fmt::format("there is no recipe for \"{}\"", job.Kind()));
    }
    recipe->second(job);
}

}  // namespace Baker
