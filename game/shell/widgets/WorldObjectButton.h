#pragma once

#include "game/shell/Names.h"
#include "platform/core/Event.h"

namespace QELM::TarnWick {

/// Makes a button of an object with a collider. Widgets in front of it take the click instead.
class WorldObjectButton : public Component {
public:
    static void Describe(FieldTable<WorldObjectButton>& table);

    /// Whether this object is the first thing under that screen point, seen by the main camera.
    bool IsPointOnSelf(Platform::Vector2 touchPos) const;

    Platform::Event<> onClick;

protected:
    void OnUpdate() override;

private:
    void CheckMouse();
    void OnMouseUpAsButton();
    void CheckTouch();

    bool m_mouseBeginValid = false;
    bool m_touchBeginValid = false;
};

}  // namespace QELM::TarnWick
