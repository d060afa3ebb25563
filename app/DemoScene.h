#pragma once
// The demo scene built in code until scenes load from files: a ground, a few coloured boxes,
// a main camera with a UI camera stacked on it, and a UI panel with an image, a filled bar, a
// radial ring, a text with an inline sprite, a button, the event router and the joystick.
#include <string>

namespace Engine {
class World;
class Scene;
}  // namespace Engine

namespace Arcade {

// Names the real-window test looks up.
inline constexpr const char* DemoRedBoxName = "RedBox";
inline constexpr const char* DemoTitleName = "Title";
inline constexpr const char* DemoPanelName = "Panel";

// Fills `scene` (of `world`); materials and sprites go into the world's asset registry.
void BuildDemoScene(Engine::World& world, Engine::Scene& scene);

}  // namespace Arcade
