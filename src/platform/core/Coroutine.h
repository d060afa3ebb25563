#pragma once
// The coroutine library types as Engine::Coro::...: the standard <coroutine> where the library has
// it, the older <experimental/coroutine> otherwise (the browser build's library, whose compiler
// still finds the types there).
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Engine::Coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace Engine::Coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Engine::Coro
#else
#error "no coroutine support in this standard library"
#endif
