#pragma once
// The desktop window: SDL video, one resizable window and its OpenGL 3.3 core context, opened
// together and released together in reverse order (whatever step failed).
#include <memory>
#include <string>

struct SDL_Window;

namespace Arcade {

struct WindowSize {
    int Width = 0;
    int Height = 0;
};

// `wanted` scaled down (never up) to fit inside `usable`, keeping its aspect; `reservedHeight`
// pixels of the usable height are kept free for the window's title bar.
WindowSize FitWindowSize(WindowSize wanted, WindowSize usable, int reservedHeight);

// True when a display can be reached: an X or Wayland display is named, or SDL_VIDEODRIVER
// picks a video driver by hand.
bool DisplayNamed();

class GlWindow {
public:
    struct Settings {
        WindowSize Size{540, 960};
        bool FitToDisplay = true;  // shrink to the display's usable area (off for an explicit --size)
        bool VSync = true;
    };

    // Opens video, window and context; null with a one-line reason in `error` when any step fails.
    static std::unique_ptr<GlWindow> Open(const Settings& settings, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Window() const { return _window; }
    void* Context() const { return _context; }
    // Size in points (window) and in pixels (drawable).
    WindowSize PointSize() const;
    WindowSize PixelSize() const;
    void Swap();

private:
    GlWindow() = default;

    bool _videoStarted = false;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace Arcade
