/*
 * Holds the one frame texture that the game draws into and moves it between backends and sizes.
 * Opening starts from the closed state, sizes the frame, installs a GL backend if a display is
 * wanted and then takes on the size the window really got. Presenting shows the frame first and
 * follows the window afterwards. The frame, the two flags and the current backend are shared state
 * that Close puts back to its defaults.
 */
#include "platform/render/Screen.h"

#include "platform/core/Errors.h"
#include "platform/render/Png.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlBackend.h"

namespace Platform::Screen {
namespace {

constexpr int DepthBits = 24;

std::shared_ptr<RenderTexture> MakeFrame(int width, int height) {
    auto frame = std::make_shared<RenderTexture>(width, height, DepthBits);
    frame->Name = "screen";
    return frame;
}

std::shared_ptr<RenderTexture>& CurrentFrame() {
    static std::shared_ptr<RenderTexture> frame = MakeFrame(DefaultWidth, DefaultHeight);
    return frame;
}

bool& OpenWithoutDisplay() {
    static bool open = false;
    return open;
}

bool& FramesAreHeld() {
    static bool held = false;
    return held;
}

/// The new frame starts as the old one stretched, so that there is always a last picture.
void ResizeFrame(int width, int height) {
    // The frame is its own record of the size. An unchanged size keeps the same texture, so
    // holders of it are cut off only by a real resize.
    if (width != Width() || height != Height()) {
        const std::shared_ptr<RenderTexture> resized = MakeFrame(width, height);
        RenderBackend::Current().Copy(*Frame(), *resized);
        CurrentFrame() = resized;
    }
}

/// A minimised window has no size, and the frame keeps the one it had.
void FollowWindow() {
    const auto size = RenderBackend::Current().WindowSize();
    // The size is optional, and without one the frame stays as it is.
    if (size && size->x > 0 && size->y > 0) {
        ResizeFrame(size->x, size->y);
    }
}

}  // namespace

bool HasDisplay() {
    return GlWindow::HasDisplay();
}

void Open(DisplayMode mode, int width, int height) {
    // Clears the flags and the old backend first. If making the GlBackend throws, the plain
    // backend set here stays current.
    Close();
    ResizeFrame(width, height);
    if (mode != DisplayMode::None) {
        RenderBackend::SetCurrent(
            std::make_unique<GlBackend>(mode == DisplayMode::Window, width, height));
    }
    // A window takes what room the screen has, which may be less than was asked for.
    FollowWindow();
    // Comes last because Close has set it to false.
    OpenWithoutDisplay() = mode == DisplayMode::None;
}

void Close() {
    RenderBackend::SetCurrent(std::make_unique<RenderBackend>());
    CurrentFrame() = MakeFrame(DefaultWidth, DefaultHeight);
    OpenWithoutDisplay() = false;
    FramesAreHeld() = false;
}

bool IsOpenWithoutDisplay() {
    return OpenWithoutDisplay();
}

void HoldFrames(bool hold) {
    FramesAreHeld() = hold;
}

bool FramesHeld() {
    return FramesAreHeld();
}

int Width() {
    return Frame()->Width();
}

int Height() {
    return Frame()->Height();
}

Vector2 Size() {
    return {Width(), Height()};
}

// The frame changes at once. Should the window settle on another size, FollowWindow corrects the
// frame at the next Present.
void Resize(int width, int height) {
    ResizeFrame(width, height);
    RenderBackend::Current().ResizeWindow(width, height);
}

Rect SafeArea() {
    return Rect::FromCorners(Vector2(0), Size());
}

bool IsFullScreen() {
    return RenderBackend::Current().IsFullScreen();
}

void SetFullScreen(bool fullScreen) {
    RenderBackend::Current().SetFullScreen(fullScreen);
}

float Dpi() {
    return RenderBackend::Current().Dpi();
}

const std::shared_ptr<RenderTexture>& Frame() {
    return CurrentFrame();
}

void Present() {
    RenderBackend& backend = RenderBackend::Current();
    backend.Present(*Frame());
    FollowWindow();
}

void SaveScreenshot(const Files::Path& path) {
    if (!RenderBackend::Current().DrawsAnything()) {
        throw InvalidOperationError("A screenshot needs --display window or --display offscreen.");
    }
    const std::shared_ptr<Texture> picture = Frame()->Read();

    // Blending leaves all sorts in the alpha channel, which a screen never shows.
    const std::span<uint8_t> texels = picture->EditTexels();
    // Read gives four bytes a texel with alpha last, so the alphas are bytes 3, 7, 11 and so on.
    // Only the fetched picture changes, not the frame.
    for (size_t alpha = 3; alpha < texels.size(); alpha += 4) {
        texels[alpha] = 255;
    }
    Files::Write(path, Png::Write(*picture));
}

}  // namespace Platform::Screen
