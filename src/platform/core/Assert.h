#pragma once
// ENGINE_ASSERT(condition, message): an internal invariant, a bug in our own code when it fails.
// On in debug builds (compiled out when NDEBUG is set). A failure goes to the assert handler: the
// default one logs the condition, message, file and line, then aborts; tests and tools may install
// their own (one that records the failure and lets the code carry on, for instance). The code after
// an assert still returns safely where it can, since release builds carry on past it.
//
// Kept apart from Check.h (caller errors) so that widely included headers can assert without
// taking in the log's headers.

namespace Engine {

struct AssertFailure {
    const char* Condition = "";
    const char* Message = "";
    const char* File = "";
    int Line = 0;
};

using AssertHandler = void (*)(const AssertFailure&);

// Installs `handler` (nullptr: the default one) and returns the one it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);

namespace CheckDetail {
void AssertFailed(const char* condition, const char* message, const char* file, int line);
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
