#pragma once

#include <string>
#include <vector>

#include "game/shell/Names.h"

namespace QELM::TarnWick {

/// The parts of a page that its LuaBinder hands to the page's script, by name.
class UILuaOutlet : public Component {
public:
    struct OutletInfo {
        static void Describe(FieldTable<OutletInfo>& table) {
            table.Field("Name", &OutletInfo::Name)
                .Field("ComponentType", &OutletInfo::ComponentType)
                .Field("Object", &OutletInfo::Object);
        }

        /// The key in the script's `ui_outlets`.
        std::string Name;

        /// The class of the component to hand over, or "SceneObject" for the object itself.
        std::string ComponentType;

        Handle<Platform::Object> Object;
    };

    static void Describe(FieldTable<UILuaOutlet>& table) {
        table.Field("OutletInfos", &UILuaOutlet::OutletInfos);
    }

    std::vector<OutletInfo> OutletInfos;
};

}  // namespace QELM::TarnWick
