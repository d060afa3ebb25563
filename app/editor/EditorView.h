#pragma once
// The editor's window (Dear ImGui): a side panel with the file's commands, the hierarchy (drag an
// object onto another to parent it), the "add" list of templates and primitives and the selected
// object's fields; and, in the 3D view, the selection's box and handles, picking by clicking, and
// the camera (right drag orbits, middle or shift+right drag pans, the wheel zooms, F frames the
// selection; the arrow keys and +/- do the same from the keyboard). Every change goes through
// SceneEditor's operations; this file only draws and reads the pointer and the keys.
//
// Keys: W move, E rotate, R scale, hold Ctrl while dragging to snap; Ctrl+Z undo, Ctrl+Y redo,
// Ctrl+S save, Ctrl+D duplicate, Delete deletes, F5 plays and stops.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace Engine {
class Component;
class SceneObject;
}  // namespace Engine

namespace Arcade {

class SceneEditor;

class EditorView {
public:
    // The window in points (ImGui's units, origin top-left) and in pixels (the camera's screen,
    // origin bottom-left).
    struct Screen {
        float PointsWidth = 1, PointsHeight = 1;
        float PixelsWidth = 1, PixelsHeight = 1;
    };

    explicit EditorView(SceneEditor& editor) : _editor(editor) {}

    // The side panel's width in points on a window that wide.
    static float PanelWidth(float pointsWidth);
    // Tells the editor how far right of the screen's middle framing should put things: the middle
    // of what the panel leaves free.
    static void ShiftFraming(SceneEditor& editor, const Screen& screen);

    // Draws the editor for this frame inside an ImGui frame and acts on the pointer and keys.
    // `canLeave`: a "back to the game" button is offered; LeaveRequested() reads it.
    void Draw(const Screen& screen, bool canLeave);
    bool LeaveRequested() const { return _leave; }
    void ClearLeave() { _leave = false; }

private:
    void DrawPanel(const Screen& screen, bool canLeave);
    void DrawToolbar(bool canLeave);
    void DrawFile();
    void DrawHierarchy();
    void DrawNode(Engine::SceneObject& object);
    void DrawAdd();
    void DrawSelected();
    void DrawField(Engine::Component& component, const std::string& field, const Engine::Json& value);
    void DrawViewOverlay(const Screen& screen);
    void HandleViewInput(const Screen& screen);
    void HandleKeys();

    SceneEditor& _editor;
    bool _leave = false;
    static constexpr int TemplateListFrames = 120;  // how often the add list reads the folder
    std::vector<std::string> _templates;
    int _templatesAge = 0;
    int _addChoice = 0;
    bool _addInside = false;  // new objects go inside the selected one
    bool _snap = false;
    bool _pointerMoved = false;
    bool _picking = false;  // the left button went down on the view, not on a handle
    std::string _path = "templates/levels/NewLevel.template.json";  // the file commands' path
    std::map<std::string, std::string> _typed;                      // texts being typed, by widget id
    std::function<void()> _after;                                   // this frame's edit, run once drawing is done
};

}  // namespace Arcade
