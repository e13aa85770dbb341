#pragma once

#include <memory>
#include <string>

#include "game/shell/vndu/Roles.h"
#include "game/shell/widgets/WorldObjectButton.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Label.h"

namespace VNDU {

/// An adapter that is no component. A ViewBinding and the scripts share it, and it listens to its
/// widget from its construction for as long as either keeps it.
class RawAdapterBase : public Platform::Object {
public:
    static void Describe(Platform::FieldTable<RawAdapterBase>& table);

    /// As Lua gets it: a share in it, with the members of its own class.
    static Platform::Value Share(const std::shared_ptr<RawAdapterBase>& adapter);

    /// A property or command of the view model; only the scripts read it.
    std::string BindTo;

protected:
    explicit RawAdapterBase(std::string bindTo) : BindTo(std::move(bindTo)) {}
};

template <typename W>
class RawWidgetAdapter : public RawAdapterBase {
public:
    using Widget = W;

protected:
    RawWidgetAdapter(Widget& widget, std::string bindTo)
        : RawAdapterBase(std::move(bindTo)), target(widget) {}

    Platform::Handle<Widget> target;
};

namespace PivraAdapter {

namespace Ui = Platform::Ui;

class RawTextAdapter : public RawWidgetAdapter<Ui::Label>, public DataConsumer<std::string> {
public:
    static void Describe(Platform::FieldTable<RawTextAdapter>& table);

    RawTextAdapter(Widget& label, std::string bindTo);

    void SetValue(const std::string& value) override { target->SetText(value); }
};

class RawZarnTextAdapter : public RawWidgetAdapter<Ui::Heading>, public DataConsumer<std::string> {
public:
    static void Describe(Platform::FieldTable<RawZarnTextAdapter>& table);

    RawZarnTextAdapter(Widget& heading, std::string bindTo);

    void SetValue(const std::string& value) override { target->SetText(value); }
};

class RawInputFieldAdapter : public RawWidgetAdapter<Ui::InputField>,
                             public DataConsumer<std::string>,
                             public DataProducer<std::string> {
public:
    static void Describe(Platform::FieldTable<RawInputFieldAdapter>& table);

    RawInputFieldAdapter(Widget& field, std::string bindTo);

    void SetValue(const std::string& value) override { target->SetText(value); }
};

class RawDropdownAdapter : public RawWidgetAdapter<Ui::Dropdown>,
                           public DataConsumer<int>,
                           public DataProducer<int> {
public:
    static void Describe(Platform::FieldTable<RawDropdownAdapter>& table);

    RawDropdownAdapter(Widget& dropdown, std::string bindTo);

    void SetValue(const int& value) override { target->SetSelected(value); }

    using RawWidgetAdapter::target;
};

class RawButtonAdapter : public RawWidgetAdapter<Ui::Button>, public EventEmitter {
public:
    static void Describe(Platform::FieldTable<RawButtonAdapter>& table);

    RawButtonAdapter(Widget& button, std::string bindTo);
};

class RawWorldObjectButtonAdapter : public RawWidgetAdapter<QELM::TarnWick::WorldObjectButton>,
                                    public EventEmitter {
public:
    static void Describe(Platform::FieldTable<RawWorldObjectButtonAdapter>& table);

    RawWorldObjectButtonAdapter(Widget& button, std::string bindTo);
};

/// One of the classes above.
struct RawAdapterKind {
    const Platform::TypeInfo& (*Type)();

    /// Null for a component that is not its kind of widget.
    std::shared_ptr<RawAdapterBase> (*Create)(Platform::Component* widget, std::string bindTo);
};

/// In the order in which they are tried on a widget.
std::span<const RawAdapterKind> RawAdapterKinds();

}  // namespace PivraAdapter
}  // namespace VNDU
