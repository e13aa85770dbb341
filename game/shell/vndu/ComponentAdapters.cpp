/*
 * Connects single widgets to the view model: SetValue writes to the widget, and the handlers added
 * in OnStart report the user's changes and clicks back. SetValue goes through GetTarget, because
 * binding may come before OnWake, whereas OnStart can use Target directly once OnWake has filled
 * it.
 */
#include "game/shell/vndu/ComponentAdapters.h"

namespace VNDU {

using Platform::FieldTable;

void AdapterBase::Describe(FieldTable<AdapterBase>& table) {
    table.Field("BindTo", &AdapterBase::BindTo);
}

namespace PivraAdapter {

void TextAdapter::Describe(FieldTable<TextAdapter>& table) {
    DescribeTarget(table).Requires<Ui::Label>();
    DescribeConsumer(table);
}

void InputFieldAdapter::Describe(FieldTable<InputFieldAdapter>& table) {
    DescribeTarget(table).Requires<Ui::InputField>();
    DescribeConsumer(table);
    DescribeProducer(table);
}

void InputFieldAdapter::OnStart() {
    Target->OnValueChanged.Add(*this, [this](const std::string& text) { ReportValue(text); });
}

void DropdownAdapter::Describe(FieldTable<DropdownAdapter>& table) {
    DescribeTarget(table).Requires<Ui::Dropdown>();
    DescribeConsumer(table);
    DescribeProducer(table);
}

void DropdownAdapter::OnStart() {
    // Reports the position of the option and not its text, so its meaning depends on the order of
    // the options set at the time.
    Target->OnValueChanged.Add(*this, [this](int index) { ReportValue(index); });
}

void DropdownOptionsAdapter::Describe(FieldTable<DropdownOptionsAdapter>& table) {
    DescribeTarget(table);
    DescribeConsumer(table);
}

void DropdownOptionsAdapter::SetValue(const Platform::Lua::Ref& value) {
    std::vector<std::string> options;
    // A nil value leaves the list empty, which clears the dropdown's options and does not keep the
    // old ones.
    if (value) {
        for (const auto& [key, text] : value.Pairs()) {
            options.push_back(text.As<std::string>());
        }
    }
    GetTarget().SetOptions(std::move(options));
}

void ButtonAdapter::Describe(FieldTable<ButtonAdapter>& table) {
    DescribeTarget(table).Requires<Ui::Button>();
    DescribeEmitter(table);
}

void ButtonAdapter::OnStart() {
    Target->OnClick.Add(*this, [this] { ReportAction(); });
}

}  // namespace PivraAdapter
}  // namespace VNDU
