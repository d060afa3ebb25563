#pragma once
// Turns a horizontal drag into swerve deltas, scaled so that the same fraction of the screen gives
// the same delta on every screen width (normalised to a 1242-pixel-wide screen).
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Vector2.h"

namespace Brindle::Scripts::InputHelpers {

class SwerveInput : public Engine::Component {
public:
    static constexpr float SPEED_CORRECTION = 0.5f;
    // Screen width the deltas are normalised to, in pixels.
    static constexpr float ReferenceScreenWidth = 1242.0f;

    // Raised every frame while detecting, with the last delta (zero after a release).
    Engine::Event<Engine::Vector2> OnSwerve;

    void StartDetection();
    void StopDetection();
    Engine::Vector2 LastDelta() const { return _mousePosDelta; }

    void Update() override;
    void OnDisable() override { StopDetection(); }

private:
    bool _isActive = false;
    Engine::Vector2 _previousMousePos{};
    Engine::Vector2 _mousePosDelta{};
};

}  // namespace Brindle::Scripts::InputHelpers
