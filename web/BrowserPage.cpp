#include "BrowserPage.h"

#include <emscripten.h>

#include <cstdio>

namespace Arcade::Browser {

// Asyncify saves the game's stack here and resumes it from the animation-frame callback, so the
// frame loop stays an ordinary loop while the browser paces it.
EM_ASYNC_JS(void, WaitForAnimationFrame, (),
            { await new Promise(function(resume) { requestAnimationFrame(resume); }); });

void WaitForNextFrame() { WaitForAnimationFrame(); }

void PublishFrame(const FrameReport& r) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.StateHash));
    EM_ASM(
        {
            var page = Module.arcade || (Module.arcade = {});
            page.frame = $0;
            page.hash = UTF8ToString($1);
            page.level = $2;
            page.ended = $3 != 0;
            page.frameMs = $4;
            page.playerX = $5;
            page.playerZ = $6;
            if (Module.onArcadeFrame) Module.onArcadeFrame(page);
        },
        static_cast<double>(r.Frame), hash, r.Level, r.Ended ? 1 : 0, r.FrameMs, static_cast<double>(r.PlayerX),
        static_cast<double>(r.PlayerZ));
}

}  // namespace Arcade::Browser
