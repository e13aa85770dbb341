#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/bridge/loading/LevelMaps.h"
#include "game/app/OverlayMaps.h"
#include "platform/assets/Assets.h"

namespace QELM::TarnWick {

/// Bakes the maps of an `--assets` folder level by level, as each is started, whether straight
/// from the command line or from the menus, and searches what they make before the folder itself.
/// It lives as long as the assets are read, and is the battle's maker of level maps meanwhile.
class LevelMapBaker final : public Engine::LevelMaps {
public:
    /// `maps` bakes the folder, whose root supplies what `use` allows; what the maps make
    /// supplies the same.
    LevelMapBaker(OverlayMaps& maps, Platform::Assets::RootUse use);
    ~LevelMapBaker() override;
    LevelMapBaker(const LevelMapBaker&) = delete;
    LevelMapBaker& operator=(const LevelMapBaker&) = delete;

    /// Bakes the level's maps here and now, and returns what could not be baked, a line a map.
    std::vector<std::string> BakeNow(const std::string& level);

    bool Made(const std::string& level) const override;
    Platform::Task Make(std::string level) override;

private:
    /// After a bake, on the main thread: searches the new root, and says which files of the
    /// folder it hides. What failed is the caller's to log.
    void Publish(const std::string& level, const std::vector<std::string>& failures);

    OverlayMaps& m_maps;
    Platform::Assets::RootUse m_use;
    bool m_rootPushed = false;
    /// The levels whose maps were baked whole in this run, and the hidden files already told of.
    std::set<std::string> m_made;
    std::set<std::string> m_toldHidden;
};

}  // namespace QELM::TarnWick
