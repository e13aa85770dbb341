/*
 * Gives Lua one kind of object for the different widgets, so that a script can push values in and
 * hear of edits and clicks. RawAdapterKinds pairs the type of an adapter class with a creator that
 * accepts or declines a component. From then on a widget event runs through the constructor's
 * subscription into ReportValue or ReportAction, which call the function stored in the adapter.
 * The Describe functions publish those functions and the value under the names that Lua uses.
 */
#include "game/shell/vndu/RawAdapters.h"

namespace VNDU {

using Platform::FieldTable;
using Platform::Value;

void RawAdapterBase::Describe(FieldTable<RawAdapterBase>& table) {
    table.Field("BindTo", &RawAdapterBase::BindTo);
}

Value RawAdapterBase::Share(const std::shared_ptr<RawAdapterBase>& adapter) {
    const RawAdapterBase& object = *adapter;
    // The roles are further base classes, so a RawAdapterBase pointer need not point to the start
    // of the object. typeid on the reference names the class that was built, and the cast to void
    // yields the address that goes with it, while still sharing ownership.
    return Value(Value::Box{&typeid(object), std::dynamic_pointer_cast<void>(adapter)});
}

namespace PivraAdapter {
namespace {

template <typename Adapter>
std::shared_ptr<RawAdapterBase> Create(Platform::Component* component, std::string bindTo) {
    // A null component stays null through the cast, so it is declined like a widget of the wrong
    // class.
    auto* widget = dynamic_cast<typename Adapter::Widget*>(component);
    if (!widget) {
        return nullptr;
    }
    Platform::RegisterTypes<Adapter>();
    return std::make_shared<Adapter>(*widget, std::move(bindTo));
}

template <typename Adapter>
constexpr RawAdapterKind Kind{Platform::TypeOf<Adapter>, Create<Adapter>};

}  // namespace

std::span<const RawAdapterKind> RawAdapterKinds() {
    // A heading is a label too, so it is asked for first.
    static constexpr RawAdapterKind Kinds[] = {
        Kind<RawZarnTextAdapter>, Kind<RawTextAdapter>,   Kind<RawInputFieldAdapter>,
        Kind<RawDropdownAdapter>, Kind<RawButtonAdapter>, Kind<RawWorldObjectButtonAdapter>};
    return Kinds;
}

void RawTextAdapter::Describe(FieldTable<RawTextAdapter>& table) {
    DescribeConsumer(table.Base<RawAdapterBase>());
}

RawTextAdapter::RawTextAdapter(Widget& label, std::string bindTo)
    : RawWidgetAdapter(label, std::move(bindTo)) {}

void RawZarnTextAdapter::Describe(FieldTable<RawZarnTextAdapter>& table) {
    DescribeConsumer(table.Base<RawAdapterBase>());
}

RawZarnTextAdapter::RawZarnTextAdapter(Widget& heading, std::string bindTo)
    : RawWidgetAdapter(heading, std::move(bindTo)) {}

void RawInputFieldAdapter::Describe(FieldTable<RawInputFieldAdapter>& table) {
    DescribeConsumer(table.Base<RawAdapterBase>());
    DescribeProducer(table);
}

RawInputFieldAdapter::RawInputFieldAdapter(Widget& field, std::string bindTo)
    : RawWidgetAdapter(field, std::move(bindTo)) {
    // ReportValue looks OnValueChange up anew for each edit, so the listener may be set or
    // replaced after this subscription; while there is none, the edit is dropped.
    field.OnValueChanged.Add(*this, [this](const std::string& text) { ReportValue(text); });
}

void RawDropdownAdapter::Describe(FieldTable<RawDropdownAdapter>& table) {
    DescribeConsumer(table.Base<RawAdapterBase>());
    DescribeProducer(table);
    // SetValue writes to the widget that target holds at that moment, so an assignment counts from
    // the next value on.
    table.Property(
        "target", [](RawDropdownAdapter& self) { return self.target; },
        [](RawDropdownAdapter& self, Platform::Handle<Widget> widget) { self.target = widget; });
}

RawDropdownAdapter::RawDropdownAdapter(Widget& dropdown, std::string bindTo)
    : RawWidgetAdapter(dropdown, std::move(bindTo)) {
    dropdown.OnValueChanged.Add(*this, [this](int index) { ReportValue(index); });
}

void RawButtonAdapter::Describe(FieldTable<RawButtonAdapter>& table) {
    DescribeEmitter(table.Base<RawAdapterBase>());
}

RawButtonAdapter::RawButtonAdapter(Widget& button, std::string bindTo)
    : RawWidgetAdapter(button, std::move(bindTo)) {
    button.OnClick.Add(*this, [this] { ReportAction(); });
}

void RawWorldObjectButtonAdapter::Describe(FieldTable<RawWorldObjectButtonAdapter>& table) {
    DescribeEmitter(table.Base<RawAdapterBase>());
}

RawWorldObjectButtonAdapter::RawWorldObjectButtonAdapter(Widget& button, std::string bindTo)
    : RawWidgetAdapter(button, std::move(bindTo)) {
    button.onClick.Add(*this, [this] { ReportAction(); });
}

}  // namespace PivraAdapter
}  // namespace VNDU
