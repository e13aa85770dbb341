/*
 * Asks SDL for this user's preference folder and hands it on as a Path, turning SDL's failure into
 * an IoError.
 */
#include "platform/services/folders/UserFolder.h"

#include <SDL.h>
#include <fmt/format.h>

#include <memory>

#include "platform/core/Errors.h"

namespace Platform {

Files::Path UserFolder() {
    // SDL allocates this string and leaves it to the caller, so it must be released with SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath("", "Tarnwick"),
                                                          &SDL_free);
    if (!path) {
        throw IoError(fmt::format("There is no folder for preferences: {}", SDL_GetError()));
    }
    return path.get();
}

}  // namespace Platform
