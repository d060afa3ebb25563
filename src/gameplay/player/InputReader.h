#pragma once
// Copies the on-screen joystick's axes into the player's input every frame.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"

namespace Engine {
class Joystick;
}
class PlayerInput;

class InputReader : public Engine::Component {
public:
    Engine::Vector2 _inputParser{};
    Engine::Ref<Engine::Joystick> _joystick;         // found at start on this object
    Engine::Ref<Engine::Joystick> _dynamicJoystick;  // not used
    Engine::Vector2 _input{};
    Engine::Ref<PlayerInput> playerInput;

    void Start() override;
    void Update() override;
};
