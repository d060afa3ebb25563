/*
 * Hands the joystick's axes to the PlayerInput, when one is set.
 */
#include "gameplay/player/InputReader.h"

#include "gameplay/player/PlayerInput.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Joystick.h"

void InputReader::Start() {
    _inputParser = {};
    _joystick = Owner().GetComponent<Engine::Joystick>();
}

void InputReader::Update() {
    // Without a joystick the last _input stays and is still passed on.
    if (Engine::Joystick* joystick = _joystick.Get()) _input = {joystick->Horizontal(), joystick->Vertical()};
    _inputParser = _input;
    if (PlayerInput* receiver = playerInput.Get()) receiver->Input = _input;
}
