#pragma once
// Skips a test of something the browser build's system layer has not (FIFOs and other special
// files, other users to run as, file-size limits, threads), saying which. Elsewhere it does nothing.
#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define ARCADE_SKIP_IN_BROWSER_BUILD(why) GTEST_SKIP() << "not in the browser build: " << why
#else
#define ARCADE_SKIP_IN_BROWSER_BUILD(why) static_cast<void>(0)
#endif
