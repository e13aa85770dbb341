/*
 * Picks the function that bakes a source by the job's kind, the inner extension of its file name:
 * "Coin.sound.json" has the kind "sound" and goes to BakeSound.
 */
#include "tools/baker/Recipes.h"

#include <fmt/format.h>

#include <map>

#include "platform/core/Errors.h"
#include "tools/baker/crowds/CrowdRecipe.h"
#include "tools/baker/maps/MapRecipe.h"
#include "tools/baker/maps/TileSetRecipe.h"
#include "tools/baker/models/ModelRecipe.h"
#include "tools/baker/sheets/SheetRecipe.h"
#include "tools/baker/sounds/SoundRecipe.h"

namespace Baker {
namespace {

/// The build bakes the kinds that CMakeLists.txt lists.
const std::map<std::string, void (*)(Job&)> Recipes = {
    {"crowd", BakeCrowd}, {"map", BakeMap},     {"model", BakeModel},
    {"sheet", BakeSheet}, {"sound", BakeSound}, {"tileset", BakeTileSet},
};

}  // namespace

void Bake(Job& job) {
    const auto recipe = Recipes.find(job.Kind());
    // Kinds are matched exactly, so "Sound" or an empty kind ends here, before anything is read or
    // written.
    if (recipe == Recipes.end()) {
        throw Platform::FormatError(fmt::format("there is no recipe for \"{}\"", job.Kind()));
    }
    recipe->second(job);
}

}  // namespace Baker
