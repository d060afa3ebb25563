/*
 * Opens the SDL window with its GL context and closes both again. Open sets the input hints before
 * SDL starts and the GL attributes before the window exists, then makes the context current for
 * the caller. It fills in a partly built GlWindow as it goes, so on failure it sets `error`,
 * returns null and the destructor undoes just the steps that were reached.
 */
#include "GlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

namespace Arcade {

// Shrinks by the tighter of the two ratios and never enlarges. With 1280x720 wanted, 1024x768
// usable and 48 reserved, the ratios are 0.8 and 1.0, giving 1024x576. Sizes that make no sense
// return `wanted` unchanged, which also keeps both clamp limits at 1 or more.
WindowSize FitWindowSize(WindowSize wanted, WindowSize usable, int reservedHeight) {
    if (wanted.Width <= 0 || wanted.Height <= 0 || usable.Width <= 0 || usable.Height <= reservedHeight) return wanted;
    const double room = static_cast<double>(usable.Height - reservedHeight);
    const double scale = std::min({1.0, static_cast<double>(usable.Width) / wanted.Width, room / wanted.Height});
    if (scale >= 1.0) return wanted;
    const auto scaled = [scale](int length, int limit) {
        return std::clamp(static_cast<int>(std::lround(length * scale)), 1, limit);
    };
    return {scaled(wanted.Width, usable.Width), scaled(wanted.Height, usable.Height - reservedHeight)};
}

bool DisplayNamed() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#else
    // Reads the environment only and starts nothing; a variable that is set but empty does not
    // count.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
#endif
}

std::unique_ptr<GlWindow> GlWindow::Open(const Settings& settings, std::string& error) {
    std::unique_ptr<GlWindow> w(new GlWindow());
    // Stops SDL from turning touches into mouse events and mouse input into touches, so one press
    // is not reported twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("Could not start SDL video: ") + SDL_GetError() + " (try --headless)";
        return nullptr;
    }
    w->_videoStarted = true;
#ifdef __EMSCRIPTEN__
    // WebGL2: OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    WindowSize size = settings.Size;
    // The offscreen driver has no real screen to fit; a real display's usable area (without
    // panels and docks) bounds the window, keeping its aspect, with room for the title bar.
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_Rect usable{};
    // Bounds come from the first display; if SDL cannot give them, the requested size stands.
    if (settings.FitToDisplay && driver && std::strcmp(driver, "offscreen") != 0 &&
        SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const WindowSize fitted = FitWindowSize(size, {usable.w, usable.h}, 48);
        if (fitted.Width != size.Width || fitted.Height != size.Height) {
            Engine::Log::Info("Window " + std::to_string(fitted.Width) + "x" + std::to_string(fitted.Height) +
                              " to fit the display (" + std::to_string(usable.w) + "x" + std::to_string(usable.h) +
                              " usable)");
        }
        size = fitted;
    }
    w->_window = SDL_CreateWindow("Brindle Arcade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.Width,
                                  size.Height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->_window) {
        error = std::string("Could not open a window: ") + SDL_GetError() + " (try --headless)";
        return nullptr;
    }
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) {
        error = std::string("Could not create an OpenGL 3.3 context: ") + SDL_GetError() + " (try --headless)";
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->_window, w->_context);
    // The swap interval applies to the current context, so this must follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(settings.VSync ? 1 : 0);
    return w;
}

// Goes in reverse order of creation, as the context belongs to the window. SDL_Quit shuts down
// every SDL subsystem, so other users of SDL must be finished by then.
GlWindow::~GlWindow() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_Quit();
}

WindowSize GlWindow::PointSize() const {
    WindowSize s{1, 1};
    SDL_GetWindowSize(_window, &s.Width, &s.Height);
    return s;
}

// On a high-DPI display this can exceed PointSize, so GL viewports need this size.
WindowSize GlWindow::PixelSize() const {
    WindowSize s{1, 1};
    SDL_GL_GetDrawableSize(_window, &s.Width, &s.Height);
    return s;
}

void GlWindow::Swap() { SDL_GL_SwapWindow(_window); }

}  // namespace Arcade
