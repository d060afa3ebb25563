#pragma once
// What the camera switch zone needs of the scene's manager: to tell the player apart from other
// colliders and to toggle the rig between its gameplay and area views. The gameplay library's
// manager implements it, so the zone never names a gameplay class.
namespace Engine {
class SceneObject;
}

class ICameraViewSwitch {
public:
    // True for the player's object (the carrier of the back pile).
    virtual bool IsPlayer(const Engine::SceneObject& object) const = 0;
    // Toggles between the gameplay view and the area view.
    virtual void GameplayCamera() = 0;
    // True while the area view shows.
    virtual bool InAreaView() const = 0;

protected:
    ~ICameraViewSwitch() = default;
};
