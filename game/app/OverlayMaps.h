#pragma once

#include <string>
#include <vector>

#include "platform/core/Files.h"

namespace QELM::TarnWick {

/// Makes the generated files of the maps and tile sets in an `--assets` folder, as the build does
/// for those of `assets/`, so that a level there plays without a step of its own. The folder's
/// sources are baked afresh on every start into a root of their own, which lives as long as the
/// user's data and holds nothing else: edits show at once, and what a removed source made is gone.
/// That root is a folder that the game has just made, in a folder of the user's that nobody else
/// may write to; without a user folder the maps are not baked.
class OverlayMaps {
public:
    /// `overlay` is the folder as given; `sourceRoots` are where its includes and tile sets are
    /// looked for after it, in order.
    OverlayMaps(Platform::Files::Path overlay, std::vector<Platform::Files::Path> sourceRoots);

    /// Empties the root of an earlier bake and bakes into it anew. Returns the failures, one line a
    /// source that names it, or one line when there is no root that is safe to use; empty when all
    /// went well or there was nothing to bake.
    std::vector<std::string> Bake();

    /// What the last bake made, kept in the user's folder by the overlay's full path. Empty when
    /// there was nothing to bake or nowhere safe to bake it, and then no root to search.
    const Platform::Files::Path& GeneratedRoot() const { return m_generatedRoot; }

    /// The files of the overlay that have namesakes among what was baked, relative to both.
    std::vector<std::string> HiddenFiles() const;

    /// Below a folder, the sources that the game bakes, tile sets first as the maps use them.
    static std::vector<std::string> SourcesIn(const Platform::Files::Path& folder);

private:
    /// Empties the bake folder and makes it anew. Throws when either cannot be done safely.
    void PrepareBakeFolder();

    Platform::Files::Path m_overlay;
    std::vector<Platform::Files::Path> m_sourceRoots;
    /// Empty when there is no user folder, and then why.
    Platform::Files::Path m_bakeFolder;
    std::string m_noBakeFolder;
    Platform::Files::Path m_generatedRoot;
};

}  // namespace QELM::TarnWick
