#pragma once
// Headless autoplay: an input source that plays like a thumb on the screen. It taps once (the
// first touch switches the camera to the game view), then holds a drag from the screen centre and
// swings it slowly round, so the character walks loops over the map. Driven by frame count only,
// so a run with the same seed and scene is the same every time.
#include "platform/core/Input.h"

namespace Arcade {

class AutoplayInput final : public Engine::InputSource {
public:
    void Poll(Engine::InputFrame& frame, const Engine::InputFrame& previous) override;

private:
    long _frame = 0;
};

}  // namespace Arcade
