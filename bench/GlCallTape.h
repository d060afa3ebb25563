#pragma once
// Records the GL calls a piece of drawing code issues (through epoxy's entry points) so that the
// same calls, with the same arguments, can be issued again from the prepared list: the floor of a
// draw-submission benchmark. Calls whose arguments point at data (uniform arrays, buffer contents)
// keep a copy of it. A call the tape does not know is issued but not recorded, which leaves the
// floor lighter than the work, never heavier. One tape records at a time.
#include <epoxy/gl.h>

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

namespace Bench {

class GlCallTape {
public:
    // Swaps the known entry points for recording ones until Stop (GL current, and the entry points
    // resolved by a frame drawn before).
    void Start() {
        _calls.clear();
        _names.clear();
        Current() = this;
        for (const Tap& t : Taps()) t.Install();
    }
    void Stop() {
        for (const Tap& t : Taps()) t.Restore();
        Current() = nullptr;
    }
    // Issues every recorded call again, in order.
    void Replay() const {
        for (const auto& call : _calls) call();
    }
    size_t Size() const { return _calls.size(); }
    // Recorded calls of one entry point ("glDrawElements").
    size_t Count(const char* name) const {
        size_t n = 0;
        for (const char* c : _names) n += std::strcmp(c, name) == 0 ? 1 : 0;
        return n;
    }

private:
    static GlCallTape*& Current() {
        static GlCallTape* tape = nullptr;
        return tape;
    }
    static void Add(const char* name, std::function<void()> call) {
        if (GlCallTape* tape = Current()) {
            tape->_names.push_back(name);
            tape->_calls.push_back(std::move(call));
        }
    }

    // The real entry point behind a recording one, and its name.
    template <auto& Slot>
    struct Entry {
        static inline std::remove_reference_t<decltype(Slot)> Real = nullptr;
        static inline const char* Name = "";
    };

    // An entry point whose arguments are all values.
    template <auto& Slot, class Fn>
    struct Plain;
    template <auto& Slot, class R, class... A>
    struct Plain<Slot, R (*)(A...)> {
        static R Call(A... a) {
            auto real = Entry<Slot>::Real;
            Add(Entry<Slot>::Name, [=] { real(a...); });
            return real(a...);
        }
    };

    // Entry points that read or write through a pointer.
    template <auto& Slot, int N>
    static void UniformArray(GLint location, GLsizei count, const GLfloat* v) {
        auto real = Entry<Slot>::Real;
        std::vector<GLfloat> copy(v, v + static_cast<size_t>(count) * N);
        Add(Entry<Slot>::Name, [=] { real(location, count, copy.data()); });
        real(location, count, v);
    }
    static void UniformMatrix(GLint location, GLsizei count, GLboolean transpose, const GLfloat* v) {
        auto real = Entry<epoxy_glUniformMatrix4fv>::Real;
        std::vector<GLfloat> copy(v, v + static_cast<size_t>(count) * 16);
        Add("glUniformMatrix4fv", [=] { real(location, count, transpose, copy.data()); });
        real(location, count, transpose, v);
    }
    static void DrawBuffers(GLsizei n, const GLenum* buffers) {
        auto real = Entry<epoxy_glDrawBuffers>::Real;
        std::vector<GLenum> copy(buffers, buffers + n);
        Add("glDrawBuffers", [=] { real(n, copy.data()); });
        real(n, buffers);
    }
    static void GetIntegerv(GLenum name, GLint* out) {
        auto real = Entry<epoxy_glGetIntegerv>::Real;
        Add("glGetIntegerv", [=] {
            std::array<GLint, 16> scratch{};
            real(name, scratch.data());
        });
        real(name, out);
    }
    static void BufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
        auto real = Entry<epoxy_glBufferData>::Real;
        std::vector<unsigned char> copy;
        if (data) copy.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
        Add("glBufferData", [=] { real(target, size, copy.empty() ? nullptr : copy.data(), usage); });
        real(target, size, data, usage);
    }

    struct Tap {
        void (*Install)();
        void (*Restore)();
    };
    template <auto& Slot, auto Recorder>
    static Tap Make(const char* name) {
        Entry<Slot>::Name = name;
        return {[] {
                    Entry<Slot>::Real = Slot;
                    Slot = Recorder;
                },
                [] { Slot = Entry<Slot>::Real; }};
    }
    template <auto& Slot>
    static Tap MakePlain(const char* name) {
        return Make<Slot, &Plain<Slot, std::remove_reference_t<decltype(Slot)>>::Call>(name);
    }

    // The entry points a frame of the 3D renderer issues: targets, state, programs, uniforms,
    // textures, vertex arrays and draws.
    static const std::vector<Tap>& Taps() {
#define BENCH_GL_PLAIN(f) MakePlain<epoxy_##f>(#f)
        static const std::vector<Tap> taps{
            BENCH_GL_PLAIN(glActiveTexture),
            BENCH_GL_PLAIN(glBindBuffer),
            BENCH_GL_PLAIN(glBindFramebuffer),
            BENCH_GL_PLAIN(glBindRenderbuffer),
            BENCH_GL_PLAIN(glBindTexture),
            BENCH_GL_PLAIN(glBindVertexArray),
            BENCH_GL_PLAIN(glBlendFunc),
            BENCH_GL_PLAIN(glBlitFramebuffer),
            BENCH_GL_PLAIN(glClear),
            BENCH_GL_PLAIN(glClearColor),
            BENCH_GL_PLAIN(glColorMask),
            BENCH_GL_PLAIN(glCullFace),
            BENCH_GL_PLAIN(glDepthFunc),
            BENCH_GL_PLAIN(glDepthMask),
            BENCH_GL_PLAIN(glDisable),
            BENCH_GL_PLAIN(glDrawArrays),
            BENCH_GL_PLAIN(glDrawElements),
            BENCH_GL_PLAIN(glDrawElementsInstanced),
            BENCH_GL_PLAIN(glEnable),
            BENCH_GL_PLAIN(glEnableVertexAttribArray),
            BENCH_GL_PLAIN(glFrontFace),
            BENCH_GL_PLAIN(glPixelStorei),
            BENCH_GL_PLAIN(glPolygonOffset),
            BENCH_GL_PLAIN(glReadBuffer),
            BENCH_GL_PLAIN(glScissor),
            BENCH_GL_PLAIN(glUniform1f),
            BENCH_GL_PLAIN(glUniform1i),
            BENCH_GL_PLAIN(glUniform2f),
            BENCH_GL_PLAIN(glUniform3f),
            BENCH_GL_PLAIN(glUniform4f),
            BENCH_GL_PLAIN(glUseProgram),
            BENCH_GL_PLAIN(glVertexAttribDivisor),
            BENCH_GL_PLAIN(glVertexAttribPointer),
            BENCH_GL_PLAIN(glViewport),
            Make<epoxy_glBufferData, &BufferData>("glBufferData"),
            Make<epoxy_glDrawBuffers, &DrawBuffers>("glDrawBuffers"),
            Make<epoxy_glGetIntegerv, &GetIntegerv>("glGetIntegerv"),
            Make<epoxy_glUniform3fv, &UniformArray<epoxy_glUniform3fv, 3>>("glUniform3fv"),
            Make<epoxy_glUniform4fv, &UniformArray<epoxy_glUniform4fv, 4>>("glUniform4fv"),
            Make<epoxy_glUniformMatrix4fv, &UniformMatrix>("glUniformMatrix4fv"),
        };
#undef BENCH_GL_PLAIN
        return taps;
    }

    std::vector<std::function<void()>> _calls;
    std::vector<const char*> _names;
};

}  // namespace Bench
