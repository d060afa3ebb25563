#pragma once
// What a tween calls (on start, update, step, completion, kill) and a sequence's callbacks:
// lambdas with a few captures are kept inline, so making tweens while playing allocates nothing.
#include "platform/core/SmallFunction.h"

namespace Engine {

using TweenCallback = SmallFunction<void()>;

}  // namespace Engine
