#pragma once

#include "game/shell/vndu/Roles.h"
#include "platform/scene/SceneObject.h"

namespace VNDU {

class Collector {
public:
    static void Describe(Platform::FieldTable<Collector>& table);

    /// The adapters of the view's ViewBinding or, without one, the adapter components at and below
    /// the view, active or not.
    static AdapterGroups Collect(Platform::SceneObject& view);
};

}  // namespace VNDU
