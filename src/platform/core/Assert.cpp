/*
 * Sends failed assertions to one process-wide handler, which SetAssertHandler never leaves null,
 * so AssertFailed calls it unchecked.
 */
#include "platform/core/Assert.h"

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace Engine {
namespace {

void DefaultAssertHandler(const AssertFailure& f) {
    Log::Error(std::string("Assertion failed: ") + f.Condition + " (" + f.Message + ") at " + f.File + ":" +
               std::to_string(f.Line));
    std::abort();
}

AssertHandler g_assertHandler = &DefaultAssertHandler;

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    const AssertHandler previous = g_assertHandler;
    g_assertHandler = handler ? handler : &DefaultAssertHandler;
    return previous;
}

namespace CheckDetail {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    // The failure record is a temporary that ends with this call, so a handler that keeps it must
    // copy it.
    g_assertHandler(AssertFailure{condition, message, file, line});
}

}  // namespace CheckDetail
}  // namespace Engine
