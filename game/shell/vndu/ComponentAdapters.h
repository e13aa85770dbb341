#pragma once

#include <string>

#include "game/shell/vndu/Roles.h"
#include "platform/lua/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Label.h"

namespace VNDU {

/// An adapter that sits beside its widget, for views without a ViewBinding.
class AdapterBase : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<AdapterBase>& table);

    /// A property or command of the view model; only the scripts read it.
    std::string BindTo;
};

template <typename Widget>
class WidgetAdapter : public AdapterBase {
public:
    /// The widget on the same object, unless another is given.
    Platform::Handle<Widget> Target;

protected:
    template <typename Adapter>
    static Platform::FieldTable<Adapter>& DescribeTarget(Platform::FieldTable<Adapter>& table) {
        return table.template Base<AdapterBase>().Field("Target", &WidgetAdapter::Target);
    }

    /// A view is bound as it wakes, which may be before its adapters have.
    Widget& GetTarget() {
        if (!Target) {
            Target = GetComponent<Widget>();
        }
        return *Target;
    }

    void OnWake() override { GetTarget(); }
};

namespace PivraAdapter {

namespace Ui = Platform::Ui;

class TextAdapter : public WidgetAdapter<Ui::Label>, public DataConsumer<std::string> {
public:
    static void Describe(Platform::FieldTable<TextAdapter>& table);

    void SetValue(const std::string& value) override { GetTarget().SetText(value); }
};

class InputFieldAdapter : public WidgetAdapter<Ui::InputField>,
                          public DataConsumer<std::string>,
                          public DataProducer<std::string> {
public:
    static void Describe(Platform::FieldTable<InputFieldAdapter>& table);

    void SetValue(const std::string& value) override { GetTarget().SetText(value); }

protected:
    void OnStart() override;
};

/// Binds the index of the chosen option.
class DropdownAdapter : public WidgetAdapter<Ui::Dropdown>,
                        public DataConsumer<int>,
                        public DataProducer<int> {
public:
    static void Describe(Platform::FieldTable<DropdownAdapter>& table);

    void SetValue(const int& value) override { GetTarget().SetSelected(value); }

protected:
    void OnStart() override;
};

/// Binds the options, to a table of texts.
class DropdownOptionsAdapter : public WidgetAdapter<Ui::Dropdown>,
                               public DataConsumer<Platform::Lua::Ref> {
public:
    static void Describe(Platform::FieldTable<DropdownOptionsAdapter>& table);

    void SetValue(const Platform::Lua::Ref& value) override;
};

class ButtonAdapter : public WidgetAdapter<Ui::Button>, public EventEmitter {
public:
    static void Describe(Platform::FieldTable<ButtonAdapter>& table);

protected:
    void OnStart() override;
};

}  // namespace PivraAdapter
}  // namespace VNDU
