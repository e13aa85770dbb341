#include "platform/ui/widgets/Toggle.h"

namespace Platform::Ui {

void Toggle::Describe(FieldTable<Toggle>& table) {
    table.Base<Selectable>()
        .Property("IsOn", &Toggle::IsOn,
                  [](Toggle& self, bool isOn) {
                      // The state in a file is no change, and what it is bound to may not be awake.
                      if (self.IsAwake()) {
                          self.SetIsOn(isOn);
                      } else {
                          self.m_isOn = isOn;
                      }
                  })
        .Field("Mark", &Toggle::Mark)
        .Field("OnValueChanged", &Toggle::OnValueChanged);
}

void Toggle::SetIsOn(bool isOn) {
    if (isOn != m_isOn) {
        m_isOn = isOn;
        ShowState();
        OnValueChanged(isOn);
    }
}

void Toggle::ShowState() {
    if (Mark) {
        Mark->SetActive(m_isOn);
    }
}

}  // namespace Platform::Ui
