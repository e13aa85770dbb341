#pragma once

namespace QELM::Engine {

/// The developer panel's switches. The panel sets them, and resets them all when it goes.
struct DebugSwitches {
    bool DrawWaypoints = false;
    bool DrawWeaponScanRange = false;
    bool DrawWeaponRange = false;
    bool DrawEngageRange = false;
    bool DrawAllAreaSearch = false;
    bool DrawDefenseRadius = false;
    bool DrawResetRadius = false;
    bool DrawUnitRadius = false;
    bool DrawBoundingSphere = false;
    bool DrawHitRay = false;

    /// Each change of these two acts as a press of the pause or the step key.
    bool DebugPauseFlag = false;
    bool DebugStepFlag = false;

    bool WinFlag = false;
    bool LoseFlag = false;

    static DebugSwitches& Current() {
        static DebugSwitches current;
        return current;
    }

    /// Whether any drawing is on.
    bool Any() const {
        return DrawWaypoints || DrawWeaponScanRange || DrawWeaponRange || DrawEngageRange ||
               DrawAllAreaSearch || DrawDefenseRadius || DrawResetRadius || DrawUnitRadius ||
               DrawBoundingSphere || DrawHitRay;
    }
};

}  // namespace QELM::Engine
