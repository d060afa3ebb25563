#pragma once
// Draws the UI canvases with Dear ImGui's draw lists: images (sprite or plain, with their fill
// modes and gradients), texts in DejaVu Sans with inline sprites, and the joystick while it is
// dragged. Runs the ImGui frame (new frame to render) inside the renderer's draw step.
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Sprite.h"

struct SDL_Window;
union SDL_Event;
struct ImFont;
struct ImDrawList;

namespace Engine {
class World;
class Image;
class Text;
class Canvas;
class SceneObject;
}  // namespace Engine

namespace Arcade {

// One corner of a UI triangle: where in the image's rectangle (0..1 from its bottom-left) and
// where in the texture (0..1).
struct UiVertex {
    Engine::Vector2 Position;
    Engine::Vector2 Uv;
};

// Triangles (three vertices each) of a sliced or tiled image of `rectSize` canvas units showing
// `spriteRect` of a `textureSize` texture. One canvas unit shows one sprite pixel. Sliced: the
// border (left, bottom, right, top pixels) keeps its size and the middle stretches; borders wider
// than the rectangle shrink to fit. Tiled: the middle (or the whole sprite, without a border)
// repeats at its own size, cut at the far edges; at most MaxTilesPerAxis tiles each way (tiles
// grow beyond that).
inline constexpr int MaxTilesPerAxis = 64;
std::vector<UiVertex> SlicedTriangles(Engine::Vector2 rectSize, Engine::TextureRect spriteRect,
                                      Engine::Vector2 textureSize, Engine::Vector4 border, bool tiled);
// The same into `out` (replacing what it held), without allocating once `out` has grown.
void SlicedTriangles(Engine::Vector2 rectSize, Engine::TextureRect spriteRect, Engine::Vector2 textureSize,
                     Engine::Vector4 border, bool tiled, std::vector<UiVertex>& out);

inline constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class UiDrawer {
public:
    // Loads the font (a missing or unreadable font file: one log line, ImGui's built-in font).
    bool Initialize(SDL_Window* window, void* glContext, const std::string& fontPath = DefaultFontPath);
    void Shutdown();
    void Draw(Engine::World& world);
    bool FontIsPlaceholder() const { return _placeholderFont; }
    // Runs inside the ImGui frame after the canvases (the developer overlay draws here).
    std::function<void()> Overlay;
    // Font for the developer overlay, baked at OverlayFontBakeSize pixels (draw it scaled).
    static constexpr float OverlayFontBakeSize = 32.0f;
    ImFont* OverlayFont() const { return _overlayFont; }
    // Lets ImGui see window events (the developer overlay reads them).
    static void ForwardEvent(const SDL_Event& e);

private:
    void DrawObject(const Engine::Canvas& canvas, Engine::SceneObject& object, ImDrawList& list);
    void DrawImage(const Engine::Canvas& canvas, const Engine::Image& image, ImDrawList& list);
    void DrawText(const Engine::Canvas& canvas, const Engine::Text& text, ImDrawList& list);

    // A word (with its trailing space) or an inline sprite of a text, measured; or a line break.
    struct TextPiece {
        static constexpr int Characters = -1, LineBreak = -2;
        const char* Begin = nullptr;  // the characters, inside the text's parsed runs
        const char* End = nullptr;
        int Kind = Characters;  // >= 0: the inline sprite of that index
        float Width = 0.0f;     // ImGui units
    };
    struct TextLine {
        size_t First = 0, Count = 0;  // pieces
        float Width = 0.0f;
    };

    // Kept from frame to frame so that drawing allocates nothing once they have grown.
    std::vector<Engine::Canvas*> _canvases;
    std::vector<UiVertex> _vertices;
    std::vector<Engine::Vector2> _fill;
    std::vector<TextPiece> _pieces;
    std::vector<TextLine> _lines;
    int _lastVertices = 0, _lastIndices = 0;  // in the UI's draw list last frame

    ImFont* _font = nullptr;
    ImFont* _overlayFont = nullptr;
    bool _placeholderFont = false;
    bool _initialized = false;
    unsigned int _white = 0;
    float _pixelScaleX = 1, _pixelScaleY = 1;  // drawable pixels per ImGui unit
    float _screenHeight = 1;                   // drawable pixels
};

}  // namespace Arcade
