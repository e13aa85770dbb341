#pragma once

#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/ui/widgets/Toggle.h"

namespace QELM::Engine {

/// The developer's panel in the HUD. It works DebugSwitches, which the simulation reads, from the
/// moment it wakes until it is destroyed. Its layout binds each toggle to a "SetDraw..." method.
class DebugToggle : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<DebugToggle>& table);

    void PausedButton();
    void StepButton();
    void WinButton();
    void LoseButton();
    void SetOrthographicCamera(bool orthographic);

    /// Each is remembered in the preference "DebugToggle/" + the name of its object.
    std::vector<Platform::Handle<Platform::Ui::Toggle>> TrackingToggles;

protected:
    void OnWake() override;
    void OnDestroy() override;
};

}  // namespace QELM::Engine
