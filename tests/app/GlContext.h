#pragma once
// A hidden window with a GL 3.3 core context made current, on SDL's offscreen driver (no display
// needed). Ok() is false where no such context can be had: the caller then has nothing to check.
#include <SDL.h>

#include <cstdlib>

namespace Testing {

class GlContext {
public:
    explicit GlContext(int width = 64, int height = 64) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        _window = SDL_CreateWindow("gl-test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (_window) _gl = SDL_GL_CreateContext(_window);
        if (_gl) SDL_GL_MakeCurrent(_window, _gl);
    }
    ~GlContext() {
        if (_gl) SDL_GL_DeleteContext(_gl);
        if (_window) SDL_DestroyWindow(_window);
        SDL_Quit();
    }
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    bool Ok() const { return _gl != nullptr; }

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _gl = nullptr;
};

}  // namespace Testing
