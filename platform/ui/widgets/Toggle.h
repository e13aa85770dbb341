#pragma once

#include "platform/core/Event.h"
#include "platform/ui/widgets/Selectable.h"

namespace Platform::Ui {

/// A switch that each click flips.
class Toggle : public Selectable {
public:
    static void Describe(FieldTable<Toggle>& table);

    bool IsOn() const { return m_isOn; }

    /// A change raises OnValueChanged.
    void SetIsOn(bool isOn);

    /// Active while it is on.
    Handle<SceneObject> Mark;

    Event<bool> OnValueChanged;

protected:
    void OnWake() override { ShowState(); }
    void OnActivated(const Pointer&) override { SetIsOn(!m_isOn); }

private:
    void ShowState();

    bool m_isOn = false;
};

}  // namespace Platform::Ui
