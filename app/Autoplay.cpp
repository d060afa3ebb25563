/*
 * Hands each input poll straight to the thumb and adds nothing to it.
 */
#include "Autoplay.h"

namespace Arcade {

void AutoplayInput::Poll(Engine::InputFrame& frame, const Engine::InputFrame& previous) {
    _thumb.Poll(frame, previous);
}

}  // namespace Arcade
