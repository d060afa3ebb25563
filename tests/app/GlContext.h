#pragma once
// A hidden window with a GL 3.3 core context made current, on SDL's offscreen driver (no display
// needed). Ok() is false where no such context can be had: the caller then has nothing to check.
#include <SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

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

// The back buffer's pixel at (x, y), counted from the bottom left.
inline std::array<uint8_t, 4> ReadPixel(int x, int y) {
    std::array<uint8_t, 4> p{};
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
}

// Ends a GL check's child process: "ok" and 0 when it found no problem, else the problem and 1
// (the test expects the child to exit with 0 and print "ok").
[[noreturn]] inline void ExitWithProblem(const std::string& problem) {
    std::fprintf(stderr, "%s\n", problem.empty() ? "ok" : problem.c_str());
    std::fflush(stderr);
    _exit(problem.empty() ? 0 : 1);
}

}  // namespace Testing
