#pragma once

#include <string>

#include "engine/simulation/hooks/HostHooks.h"
#include "platform/scene/SceneObject.h"

namespace QELM::Engine {

/// Gives the mouse cursor the look that the simulation asks for.
class SelectionController : public Platform::Component, public CursorHooks {
public:
    /// Pixels from the corner to the centre of the two cursors that point with their middle.
    static constexpr float CursorCenterOffset = 32;

    static void Describe(Platform::FieldTable<SelectionController>& table);

    void ShowDefaultCursor() override;
    void ShowSelectUnitCursor() override;
    void ShowSelectLocationCursor() override;
    void ShowInvalidCursor() override;

    /// Addresses of the pictures.
    std::string MouseSelectUnit;
    std::string MouseInvalid;
    std::string MouseSelectLocatin;

protected:
    /// A battle's cursor must not follow the player into the menus.
    void OnDestroy() override { ShowDefaultCursor(); }
};

}  // namespace QELM::Engine
