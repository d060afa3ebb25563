#pragma once
// Records ENGINE_ASSERT failures instead of aborting, for as long as it lives: for tests of an
// invariant's assert (debug builds) and of the safe return that follows it (every build).
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Check.h"

namespace Testing {

class AssertRecorder {
public:
    AssertRecorder() : _previous(Engine::SetAssertHandler(&Record)) { Failures().clear(); }
    ~AssertRecorder() { Engine::SetAssertHandler(_previous); }
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;

    // The messages of the asserts that failed since construction, in order.
    static std::vector<std::string>& Failures() {
        static std::vector<std::string> failures;
        return failures;
    }
    // How many failures `n` faulty calls give: n where asserts are compiled in, none where not.
    static constexpr size_t Expected(size_t n) { return ENGINE_ASSERTS_ENABLED ? n : 0; }

private:
    static void Record(const Engine::AssertFailure& f) { Failures().emplace_back(f.Message); }
    Engine::AssertHandler _previous;
};

}  // namespace Testing
