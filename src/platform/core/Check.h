#pragma once
// Two kinds of checks, for two kinds of fault:
//
// - ENGINE_ASSERT(condition, message): an internal invariant, a bug in our own code when it fails.
//   On in debug builds (compiled out when NDEBUG is set). A failure goes to the assert handler:
//   the default one logs the condition, message, file and line, then aborts; tests and tools may
//   install their own (one that records the failure and lets the code carry on, for instance).
//
// - ENGINE_CHECK_OR_RETURN(condition, message, context [, value]): a caller's error (a bad
//   argument, content that asks for something impossible). Always on: when the condition is
//   false it logs `message` as an error with the context object (or nullptr) and returns `value`
//   from the enclosing function (nothing for a void function). The refused call changes nothing.
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace Engine {

struct AssertFailure {
    const char* Condition = "";
    const char* Message = "";
    const char* File = "";
    int Line = 0;
};

using AssertHandler = void (*)(const AssertFailure&);

namespace CheckDetail {

inline void DefaultAssertHandler(const AssertFailure& f) {
    Log::Error(std::string("Assertion failed: ") + f.Condition + " (" + f.Message + ") at " + f.File + ":" +
               std::to_string(f.Line));
    std::abort();
}

inline AssertHandler& CurrentAssertHandler() {
    static AssertHandler handler = &DefaultAssertHandler;
    return handler;
}

inline void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    CurrentAssertHandler()(AssertFailure{condition, message, file, line});
}

}  // namespace CheckDetail

// Installs `handler` (nullptr: the default one) and returns the one it replaces.
inline AssertHandler SetAssertHandler(AssertHandler handler) {
    AssertHandler previous = CheckDetail::CurrentAssertHandler();
    CheckDetail::CurrentAssertHandler() = handler ? handler : &CheckDetail::DefaultAssertHandler;
    return previous;
}

}  // namespace Engine

#ifdef NDEBUG
#define ENGINE_ASSERTS_ENABLED 0
// The condition is not evaluated, but it still compiles (and names stay used).
#define ENGINE_ASSERT(condition, message) static_cast<void>(sizeof(static_cast<bool>(condition)))
#else
#define ENGINE_ASSERTS_ENABLED 1
#define ENGINE_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::Engine::CheckDetail::AssertFailed(#condition, message, __FILE__, __LINE__))
#endif

#define ENGINE_CHECK_OR_RETURN(condition, message, context, ...) \
    do {                                                         \
        if (!(condition)) [[unlikely]] {                         \
            ::Engine::Log::Error(message, context);              \
            return __VA_ARGS__;                                  \
        }                                                        \
    } while (false)
