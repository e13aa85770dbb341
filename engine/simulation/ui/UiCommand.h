#pragma once

#include <optional>
#include <string>

#include "engine/common/Types.h"

namespace QELM::Engine {

enum class UiCommandType {
    Invalid,
    ShowAbilitiesUi,
    HideAbilitiesUi,
    ShowPlayerUi,
    HidePlayerUi,
    ShowUnitStatusUi,
    HideUnitStatusUi,
    ShowWaveStatusUi,
    HideWaveStatusUi,
};

/// Whom a unit status frame shows: its own unit, the one selected unit, or the hovered one.
enum class UnitStatusMode { Unit, Selected, PreSelected };

/// A request for a HUD element to appear or go. Showing one that is there already changes nothing
/// in it.
struct UiCommand {
    UiCommandType Type = UiCommandType::Invalid;
    /// Which of the HUD's templates shows the frame.
    int TypeId = 0;
    Entity BindingEntity;
    int PlayerId = 0;
    Engine::UnitStatusMode UnitStatusMode = Engine::UnitStatusMode::Unit;
    int UiSlotKey = 0;
    /// The template's own: a speech bubble's width, or a health bar's style.
    int Property = 0;
    /// Of a speech bubble.
    std::optional<std::string> Title;
    std::optional<std::string> Text;
};

}  // namespace QELM::Engine
