#pragma once

#include <memory>

#include "platform/core/Files.h"
#include "platform/core/Settings.h"
#include "platform/geometry/Shapes.h"
#include "platform/render/RenderTexture.h"

/// The surface that the game is shown on. Sizes are in pixels and the origin is bottom left.
/// Until it is opened it is 1280 x 720 and shows nothing, as with DisplayMode::None.
namespace Platform::Screen {

constexpr int DefaultWidth = 1280;
constexpr int DefaultHeight = 720;

/// Whether this machine has a desktop to put a window on.
bool HasDisplay();

/// Opens the window or the off-screen context. Throws an Error that says what to do when the
/// machine cannot give one.
void Open(DisplayMode mode, int width = DefaultWidth, int height = DefaultHeight);

/// Frees everything on the device. Meshes, textures and materials may outlive this.
void Close();

/// Whether it was opened with DisplayMode::None, so that no one will see a frame: then a frame
/// draws no scene at all. Before it is opened, draws are made and counted though not shown.
bool IsOpenWithoutDisplay();

/// While frames are held, a frame draws nothing and the last picture stays. For a run that is
/// looked at only as it ends: drawing in software would otherwise take most of its time.
void HoldFrames(bool hold);
bool FramesHeld();

/// The size follows the window's at the end of each frame, so it stands still during one.
int Width();
int Height();
Vector2 Size();
void Resize(int width, int height);

/// What no notch or rounded corner hides: on a desktop, everything.
Rect SafeArea();

bool IsFullScreen();
void SetFullScreen(bool fullScreen);

/// Pixels to the inch; 0 when the system does not say.
float Dpi();

/// Where cameras without a target and the overlay draw. It keeps the last frame, overlay and all,
/// until the next one's first camera clears it. A resize replaces it.
const std::shared_ptr<RenderTexture>& Frame();

/// For the renderer: shows the frame, then takes on the window's size.
void Present();

/// Writes the last frame as a PNG file. Throws an Error when nothing is being drawn.
void SaveScreenshot(const Files::Path& path);

}  // namespace Platform::Screen
