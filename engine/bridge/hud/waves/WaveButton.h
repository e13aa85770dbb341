#pragma once

#include "engine/bridge/hud/HandPointer.h"
#include "platform/ui/RectTransform.h"

namespace QELM::Engine {

/// The button that calls the next wave, at the place where one of its lanes comes into view. Its
/// children are "fill_red", "fill_green", "pointer" and "flying_wave" with "flying_left" and
/// "flying_right".
class WaveButton {
public:
    /// The point nearest to `point` at which a button in an area of that size is clear of the
    /// edges, and of the panels in the corners. Points count from the area's bottom left.
    static Vector2 AdjustWaveIndicator(float width, float height, Vector2 point);

    /// Where bounds contradict each other, the left and the bottom one hold.
    static Vector2 AdjustInRect(float left, float right, float bottom, float top, Vector2 point);

    /// Copies the layout's prototypes. It starts hidden.
    explicit WaveButton(UiManager& manager);

    void Show(bool hasFlyer);
    void Hide();
    void HideAtOnce();

    /// Goes as near to the lane's entry as it may, and points at it. The entry is (x, z).
    void PointAt(FVector2 entry);
    void SetFills(float green, float red);
    void ShowHelper(bool show) { m_helper.SetShown(show); }

private:
    void Turn(float degrees);
    void PlaceHelper(Vector2 place, float areaWidth);

    UiManager& m_manager;
    Handle<Ui::Button> m_button;
    Handle<Ui::RectTransform> m_parent;
    Handle<Ui::Image> m_fillRed;
    Handle<Ui::Image> m_fillGreen;
    Handle<SceneObject> m_pointer;
    Handle<SceneObject> m_flyingWave;
    Handle<SceneObject> m_leftWing;
    Handle<SceneObject> m_rightWing;
    HandPointer m_helper;
    bool m_reverseHelper = false;
};

}  // namespace QELM::Engine
