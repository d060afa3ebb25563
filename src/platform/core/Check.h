#pragma once
// Two kinds of checks, for two kinds of fault:
//
// - ENGINE_ASSERT(condition, message): an internal invariant (see Assert.h). On in debug builds;
//   the code after it still fails safe, since release builds carry on.
//
// - ENGINE_CHECK_OR_RETURN(condition, message, context [, value]): a caller's error (a bad
//   argument, content that asks for something impossible). Always on: each time the condition is
//   false it logs `message` as an error with the context object (or nullptr) and returns `value`
//   from the enclosing function (nothing for a void function). The refused call changes nothing.
#include "platform/core/Assert.h"
#include "platform/core/Log.h"

#define ENGINE_CHECK_OR_RETURN(condition, message, context, ...) \
    do {                                                         \
        if (!(condition)) [[unlikely]] {                         \
            ::Engine::Log::Error(message, context);              \
            return __VA_ARGS__;                                  \
        }                                                        \
    } while (false)
