#pragma once
// The game's side of the web page (web/index.html): the browser drives the frames, and the page
// shows (and tests read) what each frame reached.
#include <cstdint>

namespace Arcade::Browser {

// What a frame reached, published on the page's `arcade` object.
struct FrameReport {
    int64_t Frame = 0;
    uint64_t StateHash = 0;                // shown as 16 hex digits, as recordings write it
    int Level = 0;                         // the level index (0: the first)
    bool Ended = false;                    // the run is over (a frame limit, or the game quit)
    double FrameMs = 0.0;                  // the frame's own time: events, step, draw
    float PlayerX = 0.0f, PlayerZ = 0.0f;  // the player's place on the ground, metres
};

// Hands the browser its turn and returns at its next animation frame (the frame loop's pace).
void WaitForNextFrame();
void PublishFrame(const FrameReport& report);

}  // namespace Arcade::Browser
