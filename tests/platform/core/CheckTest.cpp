// The check layer: caller errors log and refuse; internal invariants go to a replaceable handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Check.h"
#include "platform/core/Log.h"

using namespace Engine;

namespace {

int Halve(int n, int& calls) {
    // The macro contains the return: when the condition is false it logs the message and leaves
    // with the last argument, here -1. `calls` therefore counts only the calls that got past it.
    ENGINE_CHECK_OR_RETURN(n % 2 == 0, "Cannot halve " + std::to_string(n), nullptr, -1);
    ++calls;
    return n / 2;
}

void Store(int n, std::vector<int>& into) {
    // In a void function the return value is left out.
    ENGINE_CHECK_OR_RETURN(n >= 0, "Refused a negative value", nullptr);
    into.push_back(n);
}

TEST(Check, CallerErrorLogsOnceAndReturnsWithoutDoingTheWork) {
    LogCapture log;
    int calls = 0;
    EXPECT_EQ(Halve(8, calls), 4);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Halve(7, calls), -1);
    EXPECT_EQ(calls, 1) << "the refused call stops before the work";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].Message, "Cannot halve 7");

    std::vector<int> stored;
    Store(3, stored);
    Store(-2, stored);
    EXPECT_EQ(stored, std::vector<int>{3});
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

std::vector<AssertFailure> g_failures;
// The handler is a plain function and cannot capture, so the failures go to a global. It returns,
// so the code after a failed assertion runs on.
void Record(const AssertFailure& f) { g_failures.push_back(f); }

TEST(Check, AssertHandlerIsReplaceableAndRestored) {
    g_failures.clear();
    const AssertHandler previous = SetAssertHandler(&Record);
    int evaluated = 0;
    ENGINE_ASSERT(++evaluated > 0, "never fails");
    // Must stay directly above the assertion, since it works out that line's number.
    const int line = __LINE__ + 1;
    ENGINE_ASSERT(evaluated < 0, "the count is never negative");
#if ENGINE_ASSERTS_ENABLED
    EXPECT_EQ(evaluated, 1);
    ASSERT_EQ(g_failures.size(), 1u);
    EXPECT_STREQ(g_failures[0].Condition, "evaluated < 0");
    EXPECT_STREQ(g_failures[0].Message, "the count is never negative");
    EXPECT_EQ(g_failures[0].Line, line);
    EXPECT_NE(std::string(g_failures[0].File).find("CheckTest.cpp"), std::string::npos);
#else
    // Compiled out: the condition is not even evaluated.
    EXPECT_EQ(evaluated, 0);
    EXPECT_TRUE(g_failures.empty());
    static_cast<void>(line);
#endif
    // Setting a handler returns the one it replaces, which is how this shows that ours was still
    // in place.
    EXPECT_EQ(SetAssertHandler(previous), &Record);
    // nullptr puts the default handler back; it is a different one from ours.
    SetAssertHandler(nullptr);
    EXPECT_NE(SetAssertHandler(previous), &Record);
}

#if ENGINE_ASSERTS_ENABLED
TEST(CheckDeathTest, DefaultAssertHandlerAborts) {
    // The threadsafe style runs the test again in a fresh process instead of continuing from a
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected text is a regular expression, so the plus sign and the parentheses are escaped.
    EXPECT_DEATH(ENGINE_ASSERT(1 + 1 == 3, "arithmetic"), "Assertion failed: 1 \\+ 1 == 3 \\(arithmetic\\)");
}
#endif

}  // namespace
