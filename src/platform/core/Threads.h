#pragma once
// Whether this build can start threads. The browser build without shared memory cannot (a
// std::thread there fails to start): code with a thread of its own does that work in line instead.
namespace Engine::Threads {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool Available = false;
#else
inline constexpr bool Available = true;
#endif

}  // namespace Engine::Threads
