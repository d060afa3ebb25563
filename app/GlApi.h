#pragma once
// The GL the front end draws with: OpenGL 3.3 core through epoxy on the desktop, OpenGL ES 3.0
// (WebGL2) in the browser build. Shaders are written for GLSL 3.30; ShaderForThisGl gives the
// source the running GL compiles (GLSL ES 3.00 keeps the same language, with a precision line).
#include <string>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define ARCADE_GL_ES 1
#else
#include <epoxy/gl.h>
#define ARCADE_GL_ES 0
#endif

namespace Arcade {

// The version line of the front end's shaders and of the UI's.
#if ARCADE_GL_ES
inline constexpr const char* GlslVersionLine = "#version 300 es";
#else
inline constexpr const char* GlslVersionLine = "#version 330 core";
#endif

// `source` with its "#version 330 core" line replaced by this GL's (and default precisions on ES).
inline std::string ShaderForThisGl(const char* source) {
    std::string text = source;
#if ARCADE_GL_ES
    const std::string desktop = "#version 330 core";
    if (text.compare(0, desktop.size(), desktop) == 0) {
        text.replace(0, desktop.size(),
                     "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;");
    }
#endif
    return text;
}

}  // namespace Arcade
