#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/shell/vndu/Roles.h"
#include "platform/scene/SceneObject.h"

namespace VNDU::PivraAdapter {

enum class ComponentType { Text, ZarnPivra, InputField, Button, Dropdown, WorldObjectButton };

struct Binding {
    static void Describe(Platform::FieldTable<Binding>& table);

    /// Its class alone decides which adapter it gets.
    Platform::Handle<Platform::Component> Component;
    std::string BindTo;

    // Notes for whoever edits the page.
    ComponentType Type = ComponentType::Text;
    bool MultiFields = false;
};

/// Lists which of a page's widgets is bound to which name of its view model.
class ViewBinding : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<ViewBinding>& table);

    /// Made on the first call that succeeds; with no bindings there are no groups. A component of a
    /// class that has no adapter is an InvalidOperationError.
    const AdapterGroups& GetAdapters();

    std::vector<Binding> Bindings;

private:
    std::optional<AdapterGroups> m_adapters;
};

}  // namespace VNDU::PivraAdapter
