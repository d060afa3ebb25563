/*
 * Keeps a name's first non-zero id; later changes of the name are not picked up.
 */
#include "gameplay/player/AnimationParameters.h"

#include "platform/animation/Animator.h"

int32_t BaseParameter::Hash() {
    if (_hash == 0) _hash = Engine::Animator::ParameterId(_parameterName);
    return _hash;
}
