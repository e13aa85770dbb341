/*
 * Turns a lane's entry in the world into a button on the screen. PointAt projects the entry into
 * the parent's area, moves it to the nearest permitted place, and turns the pointer from there
 * towards the real target. The hand follows the same place. Showing and hiding run through the
 * manager's animations, except for HideAtOnce.
 */
#include "engine/bridge/hud/waves/WaveButton.h"

#include <algorithm>
#include <cmath>

#include "engine/bridge/hud/UiManager.h"
#include "platform/render/Camera.h"

namespace QELM::Engine {

// The lower bounds are applied last, which is why they win: with left 451 and right 300, x becomes
// 451 whatever the point.
Vector2 WaveButton::AdjustInRect(float left, float right, float bottom, float top, Vector2 point) {
    return glm::max(glm::min(point, Vector2(right, top)), Vector2(left, bottom));
}

// The permitted area is three stacked bands, and the nearest of the three clamped points wins. In
// an area of 1920 by 1080, the point (100, 50) gives (451, 80) in the lower band and (100, 226) in
// the middle one, which is closer and so is returned.
Vector2 WaveButton::AdjustWaveIndicator(float width, float height, Vector2 point) {
    // A tie goes to the lower band.
    const Vector2 inBands[] = {AdjustInRect(451, width - 183, 80, 226, point),
                               AdjustInRect(80, width - 80, 226, height - 162, point),
                               AdjustInRect(401, width - 228, height - 162, height - 80, point)};
    return std::ranges::min(inBands, {},
                            [&](Vector2 place) { return glm::dot(place - point, place - point); });
}

WaveButton::WaveButton(UiManager& manager)
    : m_manager(manager),
      m_button(PartOf<Ui::Button>(CopyBeside(*manager.Layout.WaveButtonTemplate))),
      m_parent(PartOf<Ui::RectTransform>(m_button->Owner(), "..")),
      m_fillRed(PartOf<Ui::Image>(m_button->Owner(), "fill_red")),
      m_fillGreen(PartOf<Ui::Image>(m_button->Owner(), "fill_green")),
      m_pointer(ChildOf(m_button->Owner(), "pointer")),
      m_flyingWave(ChildOf(m_button->Owner(), "flying_wave")),
      m_leftWing(ChildOf(*m_flyingWave, "flying_left")),
      m_rightWing(ChildOf(*m_flyingWave, "flying_right")),
      m_helper(manager, *manager.Layout.WaveHelperTemplate,
               AncestorOf(*manager.Layout.WaveHelperTemplate, 1)) {
    // The handler holds the button's handle and the manager, not this, as a WaveButton may be
    // moved when the vector that keeps it grows. Switching the button off stops a second click
    // from calling again; Show switches it back on.
    m_button->OnClick.Add(manager, [&manager, button = m_button] {
        button->SetInteractable(false);
        manager.StartSpawningWaves();
        // The bonus will rise from here.
        manager.Layout.WaveRewardGold->GetTransform().SetPosition(
            button->GetTransform().Position());
    });
}

void WaveButton::Show(bool hasFlyer) {
    m_flyingWave->SetActive(hasFlyer);
    m_manager.Animations().ShowWaveIndicator(m_button->GetTransform());
    m_button->SetInteractable(true);
}

void WaveButton::Hide() {
    m_manager.Animations().HideWaveIndicator(m_button->GetTransform());
    m_helper.SetShown(false);
}

void WaveButton::HideAtOnce() {
    SetShown(*m_button, false);
    m_helper.HideAtOnce();
}

void WaveButton::PointAt(FVector2 entry) {
    const Platform::Camera* camera = m_manager.GetCamera();
    // Without a camera the button keeps its last place and direction.
    if (!camera) {
        return;
    }
    const Vector2 area = m_parent->Size();
    // Pixels are scaled to the parent's units: pixel 960 of 1920 in an area 1280 wide becomes 640.
    const Vector2 target = Vector2(camera->WorldToScreenPoint(ToVector(entry.x0y()))) /
                           Vector2(camera->PixelWidth(), camera->PixelHeight()) * area;
    const Vector2 place = AdjustWaveIndicator(area.x, area.y, target);
    m_button->GetRect().SetOffset(place);
    Turn(std::atan2(target.y - place.y, target.x - place.x) * Platform::RadiansToDegrees);
    PlaceHelper(place, area.x);
}

/// A wing gives way where the pointer would cross it.
void WaveButton::Turn(float degrees) {
    // Degrees run from -180 to 180, with 0 to the right. The right wing is off from -30 to 50, the
    // left one from 130 upwards and from -150 downwards; at 90 both are on.
    m_leftWing->SetActive(degrees > -150 && degrees < 130);
    m_rightWing->SetActive(degrees > 50 || degrees < -30);
    m_pointer->GetTransform().SetLocalEulerAngles({0, 0, degrees + 90});
}

/// The hand comes from the middle of the screen, and keeps its side within the middle third.
void WaveButton::PlaceHelper(Vector2 place, float areaWidth) {
    PartOf<Ui::RectTransform>(m_helper.Object()).SetOffset(place);
    // In an area 1200 wide the hand is mirrored beyond 800 and turns back only below 400, so small
    // movements around either border do not make it flip to and fro.
    if (m_reverseHelper ? place.x < areaWidth / 3 : place.x > 2 * areaWidth / 3) {
        m_reverseHelper = !m_reverseHelper;
        m_helper.SetMirrored(m_reverseHelper);
    }
}

void WaveButton::SetFills(float green, float red) {
    m_fillGreen->SetFillAmount(green);
    m_fillRed->SetFillAmount(red);
}

}  // namespace QELM::Engine
