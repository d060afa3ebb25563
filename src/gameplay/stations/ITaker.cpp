/*
 * Uses dynamic_cast to tell which components also implement ITaker, so a station needs no
 * registration to be found.
 */
#include "gameplay/stations/ITaker.h"

#include "platform/core/SceneObject.h"

namespace Stations {

Engine::Component* FindTaker(const Engine::SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (dynamic_cast<ITaker*>(c.get())) return c.get();
    }
    return nullptr;
}

ITaker* AsTaker(Engine::Component* component) { return dynamic_cast<ITaker*>(component); }

}  // namespace Stations
