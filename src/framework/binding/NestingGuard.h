#pragma once
// Keeps a broadcast from nesting inside itself: a run that starts while one is in progress is
// dropped, and the first such drop is logged as a warning naming the broadcaster.
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace Brindle::Scripts::ReferenceValue {

class NestingGuard {
public:
    // Runs `body` unless a run is in progress; `nestedMessage` is logged on the first drop.
    template <class F>
    void Run(F&& body, const Engine::Object& owner, const char* nestedMessage) {
        if (_running) {
            if (!_warned) {
                _warned = true;
                Engine::Log::Warning(owner.Name + ": " + nestedMessage, &owner);
            }
            return;
        }
        _running = true;
        struct Reset {
            bool& Flag;
            ~Reset() { Flag = false; }
        } reset{_running};
        std::forward<F>(body)();
    }

private:
    bool _running = false;
    bool _warned = false;
};

}  // namespace Brindle::Scripts::ReferenceValue
