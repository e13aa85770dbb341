/*
 * Connects a panel's toggles and buttons to the shared DebugSwitches. Waking clears the switches,
 * restores the toggles from the preferences and then starts saving their changes; destroying the
 * panel clears the switches again. The buttons write their flags straight to the same shared
 * object.
 */
#include "engine/bridge/controls/DebugToggle.h"

#include "engine/simulation/hooks/DebugSwitches.h"
#include "platform/render/Camera.h"
#include "platform/services/Preferences.h"

namespace QELM::Engine {
namespace {

// One function is made per switch, chosen by the member pointer. The unused panel argument gives
// it the form that the method table is passed below.
template <bool DebugSwitches::*Switch>
void Set(DebugToggle&, bool on) {
    DebugSwitches::Current().*Switch = on;
}

}  // namespace

void DebugToggle::Describe(Platform::FieldTable<DebugToggle>& table) {
    table.Field("TrackingToggles", &DebugToggle::TrackingToggles)
        .Method("SetDrawWaypoints", &Set<&DebugSwitches::DrawWaypoints>)
        .Method("SetDrawWeaponScanRange", &Set<&DebugSwitches::DrawWeaponScanRange>)
        .Method("SetDrawWeaponRange", &Set<&DebugSwitches::DrawWeaponRange>)
        .Method("SetDrawEngageRange", &Set<&DebugSwitches::DrawEngageRange>)
        .Method("SetDrawAllAreaSearch", &Set<&DebugSwitches::DrawAllAreaSearch>)
        .Method("SetDrawDefenseRadius", &Set<&DebugSwitches::DrawDefenseRadius>)
        .Method("SetDrawResetRadius", &Set<&DebugSwitches::DrawResetRadius>)
        .Method("SetDrawUnitRadius", &Set<&DebugSwitches::DrawUnitRadius>)
        .Method("SetDrawBoundingSphere", &Set<&DebugSwitches::DrawBoundingSphere>)
        .Method("SetDrawHitRay", &Set<&DebugSwitches::DrawHitRay>)
        .Method("PausedButton", &DebugToggle::PausedButton)
        .Method("StepButton", &DebugToggle::StepButton)
        .Method("WinButton", &DebugToggle::WinButton)
        .Method("LoseButton", &DebugToggle::LoseButton)
        .Method("SetOrthographicCamera", &DebugToggle::SetOrthographicCamera);
}

void DebugToggle::OnWake() {
    // Must come before the loop: a reset afterwards would wipe a switch that a restored toggle had
    // turned on.
    DebugSwitches::Current() = {};
    for (const auto& toggle : TrackingToggles) {
        // Toggles whose objects share a name share a preference, and renaming an object loses its
        // saved state.
        const std::string key = "DebugToggle/" + toggle->Owner().Name();
        toggle->SetIsOn(Platform::Preferences::GetInt(key) != 0);
        // Added after SetIsOn, so restoring a value does not save it again. The key is captured by
        // value because it ends with this pass of the loop.
        toggle->OnValueChanged.Add(*this,
                                   [key](bool on) { Platform::Preferences::SetInt(key, on); });
    }
}

void DebugToggle::OnDestroy() {
    DebugSwitches::Current() = {};
}

void DebugToggle::PausedButton() {
    // Flips the flag, so a second press undoes the first.
    DebugSwitches::Current().DebugPauseFlag ^= true;
}

void DebugToggle::StepButton() {
    DebugSwitches::Current().DebugStepFlag ^= true;
}

void DebugToggle::WinButton() {
    // Just sets the flag: pressing again changes nothing.
    DebugSwitches::Current().WinFlag = true;
}

void DebugToggle::LoseButton() {
    DebugSwitches::Current().LoseFlag = true;
}

void DebugToggle::SetOrthographicCamera(bool orthographic) {
    if (Platform::Camera* camera = Platform::Camera::Main()) {
        camera->Orthographic = orthographic;
    }
}

}  // namespace QELM::Engine
