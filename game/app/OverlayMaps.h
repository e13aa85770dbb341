#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Folder.h"
#include "platform/core/Process.h"
#include "platform/services/folders/FolderLock.h"
#include "platform/services/folders/OwnFolder.h"

namespace QELM::TarnWick {

/// Makes the generated files of the maps and tile sets in an `--assets` folder, as the build does
/// for those of `assets/`, so that a level there plays without a step of its own. The folder's
/// sources are baked afresh on every start into a root of their own that holds nothing else:
/// edits show at once, and what a removed source made is gone. Without a user folder the maps are
/// not baked.
///
/// Each overlay has a folder of the user's, `Baked/NAME-FINGERPRINT`, that nobody else may read or
/// write. A run bakes into a folder in it that it has just made, reads the bake only through that
/// open folder, and, when the bake is whole, puts it in the place of the last whole one,
/// `current`. Runs that bake the same overlay at once hold the lock file `lock` there shared; a
/// run that finds it free first removes every bake but the current one, which no run then reads.
/// Each run also holds a lock on its own bake, whatever that comes to be named, and as it starts
/// and ends removes every bake but the current one that no run holds, its own included; making a
/// bake and locking it, and these removals, are done one run at a time under the lock file
/// `making`. So no run takes a bake from under another, and what a run left behind, a killed one's
/// or the one that its bake put out of `current` while another game played, goes as soon as no run
/// reads it.
///
/// Only what a level needs is baked, as the level is started: its own maps, and the tile sets of
/// the overlay that they name; each level started in a run is baked into the same root. The baker
/// is a child held to limits, and the sources of a level together are given a time, so that no
/// map can keep the game from starting or ending, and each level of a folder of many maps can
/// start.
class OverlayMaps {
public:
    /// `overlay` is the folder as given, `folder` the same held open and `listing` what it holds,
    /// listed once: the sources are those of the listing, and the baker reads them through the
    /// open folder, handed to it. `sourceRoots` are where its includes and tile sets are looked for
    /// after it, in order.
    OverlayMaps(Platform::Files::Path overlay,
                std::shared_ptr<const Platform::Files::Folder> folder,
                std::shared_ptr<const Platform::Files::Listing> listing,
                std::vector<Platform::Files::Path> sourceRoots);
    /// Removes this run's bake, unless it is the current one, and any other that no run holds.
    ~OverlayMaps();
    OverlayMaps(const OverlayMaps&) = delete;
    OverlayMaps& operator=(const OverlayMaps&) = delete;

    /// The time that the baker may take over all the sources of a level.
    static constexpr std::chrono::seconds BakeTime{10};
    /// What the baker may take, past which it is stopped: the time left of BakeTime, and the
    /// processor time, memory and file size of each run.
    static Platform::Process::Limits BakerLimits(std::chrono::milliseconds left);

    /// Bakes into a root of its own, made for it on the first call that has something to bake:
    /// the maps in the folder of `level` and the tile sets of the overlay that they name. Returns
    /// the failures, one line a source that names it, or one line when there is no root that is
    /// safe to use; empty when all went well or there was nothing to bake. Not to be called from
    /// two threads at once, nor while another thread reads GeneratedRoot.
    std::vector<std::string> Bake(const std::string& level);

    /// What this run's bakes made, for as long as this object lives, whatever is done meanwhile
    /// to the user's folders by name. Empty until there was something to bake somewhere safe,
    /// and then no root to search.
    const Platform::Files::Path& GeneratedRoot() const { return m_generatedRoot; }

    /// The folder as given.
    const Platform::Files::Path& Overlay() const { return m_overlay; }

    /// The files of the overlay that have namesakes among what was baked, relative to both.
    std::vector<std::string> HiddenFiles() const;

    /// The maps in the folder of the level module `level`, which make that level's files.
    std::vector<std::string> MapsOf(const std::string& level) const;

private:
    /// Takes the overlay's folder, clears it of unused bakes if no other run uses it, and makes a
    /// fresh folder to bake into. Throws when that cannot be done safely.
    void PrepareBakeFolder();
    /// Runs the baker on each map in turn, which makes the tile sets that it names too; the
    /// failures, as Bake returns them.
    std::vector<std::string> BakeSources(const std::vector<std::string>& sources) const;
    /// Removes every bake that no run reads. Done only while holding the lock alone.
    void RemoveUnusedBakes() const;
    /// Removes every bake but the current one whose lock no run holds. Done only while holding
    /// `making` alone, so that no bake is taken between its making and its locking.
    void RemoveBakesThatNoRunHolds() const;

    Platform::Files::Path m_overlay;
    std::shared_ptr<const Platform::Files::Folder> m_folder;
    std::shared_ptr<const Platform::Files::Listing> m_listing;
    std::vector<Platform::Files::Path> m_sourceRoots;
    /// Empty when there is no user folder, and then why.
    Platform::Files::Path m_bakeFolder;
    std::string m_noBakeFolder;
    /// The overlay's folder, the lock that this run holds shared in it while it reads its bake,
    /// and the folder of the bake.
    std::optional<Platform::OwnFolder> m_bakes;
    std::optional<Platform::FolderLock> m_use;
    std::optional<Platform::OwnFolder> m_bake;
    std::optional<Platform::FolderLock> m_bakeHeld;
    Platform::Files::Path m_generatedRoot;
    /// Whether the bake has been put in the place of the last whole one.
    bool m_madeCurrent = false;
};

}  // namespace QELM::TarnWick
