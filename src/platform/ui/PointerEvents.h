#pragma once
// Pointer notifications for UI components. A component receives them by also deriving from the
// interface; the event router looks for them on the element hit and then up its ancestors.
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"

namespace Engine {

class SceneObject;

struct PointerEventData {
    Vector2 Position{};             // pixels, origin bottom-left
    Vector2 PressPosition{};        // where the press began
    Ref<SceneObject> PointerEnter;  // topmost blocking element under the pointer
    Ref<SceneObject> PointerPress;  // object that took the press
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// A press and release on the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// While the pointer moves with the press held (sent to the object that took the press).
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace Engine
