#include "platform/render/gl/GlWindow.h"

#include <SDL.h>
#include <fmt/format.h>

#include "platform/core/Errors.h"
#include "platform/core/Settings.h"
#include "platform/render/WindowSize.h"
#include "platform/render/gl/GlObject.h"

#ifdef __SANITIZE_ADDRESS__
// Graphics drivers keep memory in their globals, which looks leaked once they are unloaded. Keeping
// them loaded lets the leak check stay on.
extern "C" int dlclose(void*) noexcept {
    return 0;
}

// The leak checker misreads the thread-local blocks of the drivers that it loads, and then crashes
// while scanning them, depending on the number of driver threads and on where the stack happens to
// lie. Thread-local storage is therefore not scanned, which can only add reports, and the blocks
// that only thread-local storage holds are those of the loader, its error messages, SDL and
// OpenSSL, and of the sound server's client and its message bus, which a window's sound opens.
// The loader's and the C library's functions are named only where their debugging symbols are
// installed; elsewhere these exceptions match nothing.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0:print_suppressions=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dl_map_object_deps\n"
           "leak:add_to_global_resize\n"
           "leak:libSDL2-2.0.so\n"
           "leak:libcrypto.so\n"
           "leak:libdbus-1.so\n"
           "leak:libpulse.so\n"
           "leak:_dlerror_run\n"
           "leak:_dl_exception_create\n"
           "leak:__vasprintf_internal\n";
}
#endif

namespace Platform {
namespace {

constexpr int MinimumWidth = 320;
constexpr int MinimumHeight = 180;

[[noreturn]] void FailWithoutGl() {
    throw Error(fmt::format(
        "OpenGL ES 3.0 is not available ({}). Use --display none to run without graphics.",
        SDL_GetError()));
}

constexpr Vector2Int MinimumSize(MinimumWidth, MinimumHeight);

/// What the first display leaves to windows once its panels and docks are taken off; nothing when
/// it does not say.
Vector2Int UsableArea() {
    SDL_Rect bounds{};
    return SDL_GetDisplayUsableBounds(0, &bounds) == 0 ? Vector2Int(bounds.w, bounds.h)
                                                       : Vector2Int(0, 0);
}

/// A window manager's frame is known only once the window is up, and then only on some desktops;
/// a window that hangs off the screen with it is made smaller and centred again.
void FitFrameOnScreen(SDL_Window* window, Vector2Int wanted) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) {
        return;
    }
    const Vector2Int usable = UsableArea() - Vector2Int(left + right, top + bottom);
    const Vector2Int fitted = FitWindowSize(wanted, usable, MinimumSize);
    Vector2Int current;
    SDL_GetWindowSize(window, &current.x, &current.y);
    if (fitted != current) {
        SDL_SetWindowSize(window, fitted.x, fitted.y);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

SDL_Window* CreateWindow(bool visible, int width, int height) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    // Frames are drawn into a texture; the window's own surface only ever receives a copy.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | (visible ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN);
    const Vector2Int wanted(width, height);
    // A hidden window is only something to draw into, whatever the screen.
    const Vector2Int size = visible ? FitWindowSize(wanted, UsableArea(), MinimumSize) : wanted;
    SDL_Window* window = SDL_CreateWindow("Tarnwick", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window) {
        FailWithoutGl();
    }
    if (visible) {
        FitFrameOnScreen(window, wanted);
    }
    return window;
}

}  // namespace

bool GlWindow::HasDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    const auto isSet = [](const char* variable) {
        const char* value = SDL_getenv(variable);
        return value && *value;
    };
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

GlWindow::VideoSystem::VideoSystem(bool visible) {
    if (visible && !HasDisplay()) {
        throw Error("There is no display for a window. Use --display offscreen or --display none.");
    }
    if (visible) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    } else {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        FailWithoutGl();
    }
}

GlWindow::VideoSystem::~VideoSystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

GlWindow::GlWindow(bool visible, int width, int height)
    : m_visible(visible),
      m_video(visible),
      m_window(CreateWindow(visible, width, height), SDL_DestroyWindow),
      m_context(SDL_GL_CreateContext(m_window.get()), SDL_GL_DeleteContext) {
    if (!m_context) {
        FailWithoutGl();
    }
    if (visible) {
        SDL_SetWindowMinimumSize(m_window.get(), MinimumWidth, MinimumHeight);
        SDL_GL_SetSwapInterval(Settings::Current().FrameTime ? 0 : 1);
    }
}

GlWindow::~GlWindow() {
    GlObject::OnContextDestroyed();
}

Vector2Int GlWindow::Size() const {
    Vector2Int size(0, 0);
    SDL_GL_GetDrawableSize(m_window.get(), &size.x, &size.y);
    return size;
}

void GlWindow::Resize(int width, int height) {
    SDL_SetWindowSize(m_window.get(), width, height);
}

bool GlWindow::IsFullScreen() const {
    return (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GlWindow::SetFullScreen(bool fullScreen) {
    SDL_SetWindowFullscreen(m_window.get(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

float GlWindow::Dpi() const {
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(m_window.get());
    return SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 ? dpi : 0;
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(m_window.get());
}

}  // namespace Platform
