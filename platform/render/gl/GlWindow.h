#pragma once

#include <memory>

#include "platform/geometry/Vector.h"

struct SDL_Window;

namespace Platform {

/// SDL's video system, a window and its OpenGL ES 3.0 context, current for as long as this lives.
class GlWindow {
public:
    static bool HasDisplay();

    /// One that is not `visible` needs no desktop. Throws an Error that says what to try instead.
    GlWindow(bool visible, int width, int height);
    ~GlWindow();

    bool IsVisible() const { return m_visible; }

    /// In pixels.
    Vector2Int Size() const;
    void Resize(int width, int height);
    bool IsFullScreen() const;
    void SetFullScreen(bool fullScreen);
    float Dpi() const;

    void Swap();

private:
    struct VideoSystem {
        explicit VideoSystem(bool visible);
        ~VideoSystem();
    };

    bool m_visible;
    VideoSystem m_video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_window;
    std::unique_ptr<void, void (*)(void*)> m_context;
};

}  // namespace Platform
