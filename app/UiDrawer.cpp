/*
 * Draws the UI canvases, the dragged joysticks and the developer overlay as one Dear ImGui frame
 * per Draw call. Draw opens the frame, walks the object tree under each root canvas, collects
 * image triangles and text in the background draw list, runs the overlay callback and submits the
 * result to OpenGL. Screen positions come in drawable pixels with y up and become ImGui units with
 * y down, through the scale and height that Draw stores before anything else uses them.
 * SlicedTriangles is plain geometry in 0..1 rectangle coordinates, which DrawImage maps onto the
 * real corners. Draw does nothing before Initialize or after Shutdown.
 */
#include "UiDrawer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "FontCheck.h"
#include "GlApi.h"
#include "GlRenderer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGradient.h"

namespace Arcade {

using namespace Engine;

namespace {

constexpr float FontBakeSize = 64.0f;  // pixels; texts are drawn scaled from this

// Packs red into the lowest byte and alpha into the highest, ImGui's default order. Clamping comes
// first so that a channel of 1.3 gives 255 instead of spilling into its neighbour; 0.5 gives
// 127.5, rounded to 128.
ImU32 ToImColor(Color c) {
    auto byte = [](float v) { return static_cast<ImU32>(std::lround(Engine::Clamp01(v) * 255.0f)); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

ImTextureID ToTextureId(unsigned int handle) {
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(handle));  // NOLINT: ImGui texture ids
}

// Made on the first call and kept until the program ends. DrawText shows it where an inline sprite
// has no picture of its own.
std::shared_ptr<Texture>& CoinTexture() {
    static std::shared_ptr<Texture> coin = Texture::Circle({1.0f, 0.8f, 0.15f, 1.0f}, 64);
    return coin;
}

// One axis of a sliced or tiled image: spans of the rectangle (0..1) with their texture range.
struct Span {
    float P0, P1, U0, U1;
};
// The lower border, at most MaxTilesPerAxis tiles (one more where rounding leaves a sliver) and
// the upper border: a fixed room, so slicing allocates nothing.
struct Spans {
    // 64 tiles, one sliver and two borders: 67 entries.
    std::array<Span, MaxTilesPerAxis + 3> Items;
    size_t Count = 0;
    const Span* begin() const { return Items.data(); }
    const Span* end() const { return Items.data() + Count; }
};

// `size` canvas units across, `lo`/`hi` border pixels, texture range [t0, t1] in pixels of `tex`.
Spans AxisSpans(float size, float lo, float hi, float t0, float t1, float tex, bool tiled) {
    // Yields up to three parts in order: lower border, middle, upper border. For size 100, borders
    // of 10 and sprite pixels 0 to 32 of a 64 pixel texture, they cover 0..0.1, 0.1..0.9 and
    // 0.9..1 of the rectangle, with texture ranges 0..0.156, 0.156..0.344 and 0.344..0.5.
    Spans out;
    // Both values are divisors in add below; an empty result makes the whole image draw nothing.
    if (size <= 0.0f || tex <= 0.0f) return out;
    lo = std::max(lo, 0.0f);
    hi = std::max(hi, 0.0f);
    const float spriteLen = t1 - t0;
    // Borders that overlap inside the sprite are scaled until they meet: 20 + 20 in a 32 pixel
    // sprite become 16 + 16, leaving no middle.
    if (lo + hi > spriteLen) {
        const float k = lo + hi > 0 ? spriteLen / (lo + hi) : 0.0f;
        lo *= k;
        hi *= k;
    }
    // The drawn widths are kept apart from lo and hi, which go on choosing the texture range. Two
    // borders of 10 in a rectangle of 10 are drawn 5 wide each but still show all their 10 pixels,
    // squeezed rather than cropped.
    float drawLo = lo, drawHi = hi;
    if (drawLo + drawHi > size) {  // borders wider than the rectangle: shrink them together
        const float k = size / (drawLo + drawHi);
        drawLo *= k;
        drawHi *= k;
    }
    // Drops parts with no width, such as an absent border, and turns positions into fractions of
    // the rectangle and of the texture.
    auto add = [&](float a, float b, float u0, float u1) {
        if (b - a > 1e-6f && out.Count < out.Items.size())
            out.Items[out.Count++] = {a / size, b / size, u0 / tex, u1 / tex};
    };
    add(0.0f, drawLo, t0, t0 + lo);
    const float midStart = drawLo, midEnd = size - drawHi;
    const float m0 = t0 + lo, m1 = t1 - hi;
    // Without tiling, or when the borders leave no middle to repeat, a single stretched span
    // covers the gap.
    if (!tiled || m1 - m0 <= 1e-3f) {
        add(midStart, midEnd, m0, m1);
    } else {
        const float span = midEnd - midStart;
        // A middle of 640 units with 16 pixel tiles takes 40 of them; with 4 pixel tiles it would
        // need 160, so each grows to 640 / 64 = 10 units.
        const float tile = std::max(m1 - m0, span / static_cast<float>(MaxTilesPerAxis));
        // Room is kept for the upper border.
        for (float x = midStart; x < midEnd - 1e-4f && out.Count + 1 < out.Items.size(); x += tile) {
            // The last tile is cut at the border and its texture range shortened in proportion: 40
            // units of 16 unit tiles give 16, 16 and 8, the last showing the first half of the
            // tile.
            const float end = std::min(x + tile, midEnd);
            add(x, end, m0, m0 + (m1 - m0) * (end - x) / tile);
        }
    }
    add(size - drawHi, size, t1 - hi, t1);
    return out;
}

}  // namespace

// Crosses the spans of both axes, so a fully bordered sliced image has 3 x 3 cells of two
// triangles, 54 vertices. If either axis has no spans the result is empty.
void SlicedTriangles(Vector2 rectSize, TextureRect spriteRect, Vector2 textureSize, Vector4 border, bool tiled,
                     std::vector<UiVertex>& tris) {
    tris.clear();
    const Spans xs =
        AxisSpans(rectSize.x, border.x, border.z, spriteRect.x, spriteRect.x + spriteRect.Width, textureSize.x, tiled);
    const Spans ys =
        AxisSpans(rectSize.y, border.y, border.w, spriteRect.y, spriteRect.y + spriteRect.Height, textureSize.y, tiled);
    for (const Span& y : ys) {
        for (const Span& x : xs) {
            const UiVertex a{{x.P0, y.P0}, {x.U0, y.U0}}, b{{x.P1, y.P0}, {x.U1, y.U0}};
            const UiVertex c{{x.P1, y.P1}, {x.U1, y.U1}}, d{{x.P0, y.P1}, {x.U0, y.U1}};
            // Both triangles share the diagonal from a, bottom left, to c, top right.
            tris.insert(tris.end(), {a, b, c, a, c, d});
        }
    }
}

std::vector<UiVertex> SlicedTriangles(Vector2 rectSize, TextureRect spriteRect, Vector2 textureSize, Vector4 border,
                                      bool tiled) {
    std::vector<UiVertex> tris;
    SlicedTriangles(rectSize, spriteRect, textureSize, border, tiled, tris);
    return tris;
}

// Needs the window's GL context to be current. A bad font does not fail the call: the placeholder
// takes over and the result is still true. The font pointers belong to ImGui's atlas and are valid
// only until Shutdown destroys the context.
bool UiDrawer::Initialize(SDL_Window* window, void* glContext, const std::string& fontPath) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // With null names ImGui keeps no settings or log file on disk.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init(GlslVersionLine);

    // The font is read and checked here, then handed over from memory: the UI library's reader
    // stops the program on a file that is not a font.
    std::string fontBytes, why;
    const bool readable = ReadFontFile(fontPath, fontBytes, why);
    auto addFont = [&](float size) -> ImFont* {
        void* copy = IM_ALLOC(fontBytes.size());  // the atlas owns and frees it
        std::memcpy(copy, fontBytes.data(), fontBytes.size());
        return io.Fonts->AddFontFromMemoryTTF(copy, static_cast<int>(fontBytes.size()), size);
    };
    if (readable) _font = addFont(FontBakeSize);
    if (!_font) {
        Log::Warning("Font '" + fontPath + "' could not be read (it " + (why.empty() ? "was refused" : why) +
                     "); texts use the built-in placeholder font");
        ImFontConfig config;
        config.SizePixels = 26.0f;
        _font = io.Fonts->AddFontDefault(&config);
        _placeholderFont = true;
    }
    // The overlay's own font: the texts' font is baked large for scaled-up UI texts, far too big
    // for the overlay's small print.
    if (!_placeholderFont) _overlayFont = addFont(OverlayFontBakeSize);
    if (!_overlayFont) _overlayFont = _font;
    // A white texel lets images without a sprite take the same textured path: multiplied by white,
    // the vertex colour comes out unchanged. It is static so that the texture outlives this call.
    static const Texture white(1, 1, Color::White());
    _white = GlRenderer::TextureHandle(white);
    _initialized = true;
    return true;
}

void UiDrawer::ForwardEvent(const SDL_Event& e) {
    // With no context, before Initialize or after Shutdown, the event is simply dropped.
    if (ImGui::GetCurrentContext()) ImGui_ImplSDL2_ProcessEvent(&e);
}

void UiDrawer::Shutdown() {
    if (!_initialized) return;
    // The two backends go before the context because they keep their data in it. The flag turns a
    // second call into a no-op.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    _initialized = false;
}

void UiDrawer::Draw(World& world) {
    if (!_initialized) return;
    // The backends start their frames before ImGui::NewFrame, which uses the display size and
    // input they supply. The framebuffer scale is read after that, once it is current for this
    // frame.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // A scale of zero is replaced by 1, since every position is divided by it.
    _pixelScaleX = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1.0f;
    _pixelScaleY = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1.0f;
    _screenHeight = world.GetInput().ScreenHeight();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    // Room to spare over the last frame's UI (tags and floating texts come and go): under half
    // of it left, the list gets room for twice as much at once, instead of growing in the middle
    // of a frame. The list is empty here, so nothing is copied.
    if (list.VtxBuffer.Capacity < _lastVertices + _lastVertices / 2) list.VtxBuffer.reserve(_lastVertices * 2);
    // After a frame with 3000 indices, a capacity below 4500 is raised to 6000.
    if (list.IdxBuffer.Capacity < _lastIndices + _lastIndices / 2) list.IdxBuffer.reserve(_lastIndices * 2);

    // Canvases are drawn in list order, so later ones cover earlier ones.
    Canvas::RootCanvases(world, _canvases);
    for (Canvas* canvas : _canvases) {
        canvas->Refresh();
        DrawObject(*canvas, canvas->Owner(), list);
    }
    world.Registry().ForEach<Joystick>([&](Joystick& joystick) {
        Joystick* stick = &joystick;
        if (!stick->IsDragging()) return true;
        const float r = stick->RadiusPixels();
        const Vector2 o = stick->Origin();
        const Vector2 k = stick->KnobPosition();
        // Pixels with y up become units with y down: at height 1080 and scale 2, the point (200,
        // 1000) lands on (100, 40).
        const ImVec2 oc(o.x / _pixelScaleX, (_screenHeight - o.y) / _pixelScaleY);
        const ImVec2 kc(k.x / _pixelScaleX, (_screenHeight - k.y) / _pixelScaleY);
        list.AddCircleFilled(oc, r / _pixelScaleX, IM_COL32(255, 255, 255, 60), 48);
        list.AddCircle(oc, r / _pixelScaleX, IM_COL32(255, 255, 255, 140), 48, 3.0f);
        list.AddCircleFilled(kc, r * 0.45f / _pixelScaleX, IM_COL32(255, 255, 255, 170), 32);
        return true;
    });
    // Counted before the overlay runs, so that the sizes describe the game's UI alone.
    _lastVertices = list.VtxBuffer.Size;
    _lastIndices = list.IdxBuffer.Size;
    // The callback may issue ImGui calls only here, between NewFrame and Render.
    if (Overlay) Overlay();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Draws an object's own components before its children, and siblings in order, so children appear
// on top of their parent. An inactive object hides its whole subtree, while a disabled component
// hides only itself.
void UiDrawer::DrawObject(const Canvas& canvas, SceneObject& object, ImDrawList& list) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        if (auto* image = dynamic_cast<Image*>(c.get())) DrawImage(canvas, *image, list);
        if (auto* text = dynamic_cast<Text*>(c.get())) DrawText(canvas, *text, list);
    }
    for (const auto& child : object.Children()) DrawObject(canvas, *child, list);
}

// Builds the triangles in 0..1 rectangle space and maps them onto the four projected corners at
// the end, so a rotated or skewed rectangle needs no special case.
void UiDrawer::DrawImage(const Canvas& canvas, const Image& image, ImDrawList& list) {
    const RectTransform* rt = image.GetRectTransform();
    if (!rt) return;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    Vector2 s[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = canvas.WorldToScreen(corners[i]);
        s[i] = {p.x / _pixelScaleX, (_screenHeight - p.y) / _pixelScaleY};  // ImGui: y down
    }
    // Preserve aspect: draw the sprite's shape centred in the rectangle instead of stretching it.
    Vector2 lo{0, 0}, hi{1, 1};
    if (const Sprite* sprite = image.GetSprite(); image.PreserveAspect && sprite && sprite->Size().y > 0) {
        // A square sprite in a 200 x 100 rectangle has aspect 1 against 2, so it gets half the
        // width, x from 0.25 to 0.75. A 4:1 sprite there gets half the height instead.
        const float rectAspect = rt->Height() > 0 ? rt->Width() / rt->Height() : 1.0f;
        const float spriteAspect = sprite->Size().x / sprite->Size().y;
        if (spriteAspect > rectAspect && spriteAspect > 0) {
            const float h = rectAspect / spriteAspect;
            lo.y = 0.5f - h * 0.5f;
            hi.y = 0.5f + h * 0.5f;
        } else if (rectAspect > 0) {
            const float w = spriteAspect / rectAspect;
            lo.x = 0.5f - w * 0.5f;
            hi.x = 0.5f + w * 0.5f;
        }
    }
    // Normalised rectangle point to ImGui position (bilinear over the corners bl, tl, tr, br).
    auto at = [&](Vector2 n) {
        // lo and hi are captured by reference, so the reset made for sliced images further down
        // still takes effect when the vertices are written.
        n = {lo.x + (hi.x - lo.x) * n.x, lo.y + (hi.y - lo.y) * n.y};
        const Vector2 bottom = Vector2::LerpUnclamped(s[0], s[3], n.x);
        const Vector2 top = Vector2::LerpUnclamped(s[1], s[2], n.x);
        const Vector2 p = Vector2::LerpUnclamped(bottom, top, n.y);
        return ImVec2(p.x, p.y);
    };
    const Color base = image.DrawColor();
    if (base.a <= 0.0f) return;
    const UIGradient* gradient = image.Owner().GetComponent<UIGradient>();
    if (gradient && !gradient->Enabled()) gradient = nullptr;

    // Defaults for an image without a sprite: the white texel, with a 1 x 1 rectangle that keeps
    // the divisions below valid.
    unsigned int tex = _white;
    TextureRect uvRect{0, 0, 1, 1};
    float texW = 1, texH = 1;
    if (const Sprite* sprite = image.GetSprite(); sprite && sprite->GetTexture()) {
        tex = GlRenderer::TextureHandle(*sprite->GetTexture());
        uvRect = sprite->Rect();
        texW = static_cast<float>(sprite->GetTexture()->Width());
        texH = static_cast<float>(sprite->GetTexture()->Height());
    }
    std::vector<UiVertex>& verts = _vertices;
    verts.clear();
    const Sprite* sprite = image.GetSprite();
    const bool sliced = image.GetImageType() == ImageType::Sliced || image.GetImageType() == ImageType::Tiled;
    // A sliced or tiled image that has no texture has no border to keep, and falls through to the
    // plain fill.
    if (sliced && sprite && sprite->GetTexture()) {
        lo = {0, 0};  // sliced and tiled images fill their rectangle
        hi = {1, 1};
        SlicedTriangles({rt->Width(), rt->Height()}, uvRect, {texW, texH}, sprite->Border,
                        image.GetImageType() == ImageType::Tiled, verts);
    } else {
        image.FillTriangles(_fill);
        for (const Vector2& n : _fill) {
            // Maps a rectangle point into the sprite's part of the texture: with a part starting
            // at 32 and 64 wide in a 256 pixel texture, n.x = 0.5 gives 64 / 256 = 0.25. No flip
            // is needed, since both y axes run upward.
            verts.push_back({n, {(uvRect.x + n.x * uvRect.Width) / texW, (uvRect.y + n.y * uvRect.Height) / texH}});
        }
    }
    if (verts.empty()) return;
    list.PushTextureID(ToTextureId(tex));
    // The vertices are already expanded three per triangle, so there is one index for each. The
    // loop has to write exactly as many as are reserved.
    list.PrimReserve(static_cast<int>(verts.size()), static_cast<int>(verts.size()));
    for (const UiVertex& v : verts) {
        // The gradient is sampled at the vertices only; the GPU blends the colours in between.
        const Color c = gradient ? base * gradient->ColorAt(v.Position) : base;
        // The index goes first because PrimWriteVtx advances the current index.
        list.PrimWriteIdx(static_cast<ImDrawIdx>(list._VtxCurrentIdx));
        list.PrimWriteVtx(at(v.Position), ImVec2(v.Uv.x, v.Uv.y), ToImColor(c));
    }
    list.PopTextureID();
}

// Works in four steps: derive the size, cut the runs into measured pieces, gather pieces into
// lines, then place and draw each line. Only the upright box around the projected corners is used,
// so lines run horizontally.
void UiDrawer::DrawText(const Canvas& canvas, const Text& text, ImDrawList& list) {
    const RectTransform* rt = text.GetRectTransform();
    if (!rt || !_font) return;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    Vector2 mn{1e9f, 1e9f}, mx{-1e9f, -1e9f};
    for (const Vector3& c : corners) {
        const Vector2 p = canvas.WorldToScreen(c);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    const float rectHeight = rt->Height();
    // A rectangle 50 units high that covers 100 pixels gives 2 pixels per unit; font size 24 is
    // then 48 pixels, or 24 ImGui units at a scale of 2. A rectangle without height falls back on
    // the canvas's own scale.
    const float pixelsPerUnit = rectHeight > 1e-3f ? (mx.y - mn.y) / rectHeight : canvas.ScaleFactor();
    const float size = text.FontSize * pixelsPerUnit / _pixelScaleY;  // ImGui units
    if (size <= 0.5f) return;
    const Color color = text.DrawColor();
    if (color.a <= 0.0f) return;
    const ImU32 col = ToImColor(color);

    // Lines of pieces (words with their trailing space, inline sprites), measured; with word
    // wrapping a word that would cross the right edge starts a new line (a single word wider than
    // the box stays on its own line). Pieces point into the text's parsed runs, kept on the text.
    const float boxWidth = (mx.x - mn.x) / _pixelScaleX;
    _pieces.clear();
    for (const TextRun& r : text.Runs()) {
        if (r.SpriteIndex >= 0) {
            // An inline sprite takes a square as wide as the font size.
            _pieces.push_back({nullptr, nullptr, r.SpriteIndex, size});
            continue;
        }
        if (r.Characters == "\n") {
            _pieces.push_back({nullptr, nullptr, TextPiece::LineBreak, 0.0f});
            continue;
        }
        const char* chars = r.Characters.data();
        const size_t n = r.Characters.size();
        size_t start = 0;
        while (start < n) {
            // Each space ends a piece, so "go  now" with two spaces becomes "go ", " " and "now",
            // and a line can break after either space.
            size_t end = r.Characters.find(' ', start);
            end = end == std::string::npos ? n : end + 1;
            const float w = _font->CalcTextSizeA(size, 1e9f, 0.0f, chars + start, chars + end).x;
            _pieces.push_back({chars + start, chars + end, TextPiece::Characters, w});
            start = end;
        }
    }
    _lines.clear();
    // One line exists from the start, so back() is valid below.
    _lines.push_back({0, 0, 0.0f});
    for (size_t i = 0; i < _pieces.size(); ++i) {
        const TextPiece& piece = _pieces[i];
        if (piece.Kind == TextPiece::LineBreak) {
            // The new line starts after the break, which itself belongs to no line. Two breaks in
            // a row leave an empty line that still takes up height.
            _lines.push_back({i + 1, 0, 0.0f});
            continue;
        }
        // The count test puts at least one piece on each wrapped line, however wide it is. Half a
        // unit of slack absorbs rounding: in a box of 100, a line of 80 still takes a word of 20.4
        // but not one of 20.6.
        if (text.WordWrapping && _lines.back().Count > 0 && _lines.back().Width + piece.Width > boxWidth + 0.5f) {
            _lines.push_back({i, 0, 0.0f});
        }
        ++_lines.back().Count;
        _lines.back().Width += piece.Width;
    }
    const float lineHeight = size * 1.15f;
    const float boxLeft = mn.x / _pixelScaleX, boxRight = mx.x / _pixelScaleX;
    const float boxTop = (_screenHeight - mx.y) / _pixelScaleY, boxBottom = (_screenHeight - mn.y) / _pixelScaleY;
    const float total = lineHeight * static_cast<float>(_lines.size());
    const int align = static_cast<int>(text.Alignment);
    // The alignment counts row by row from top left: 5 gives row 1, column 2, which is middle
    // right.
    const int row = align / 3, column = align % 3;
    // Text taller than its box is not clipped. Centred, it sticks out equally above and below: 120
    // units in a box of 100 start 10 above the top.
    float y = row == 0 ? boxTop : (row == 1 ? (boxTop + boxBottom - total) * 0.5f : boxBottom - total);

    const TextSpriteAsset* sprites = text.SpriteAsset.Get();
    if (!sprites) sprites = Text::DefaultSpriteAsset();
    // The outline: the letters drawn in its colour at eight offsets round each, under the text.
    const float outline = text.OutlineColor.a > 0.0f ? text.OutlineWidth * pixelsPerUnit / _pixelScaleY : 0.0f;
    // The outline's alpha is multiplied by the text's, so both fade together.
    const ImU32 outlineCol =
        ToImColor(Color(text.OutlineColor.r, text.OutlineColor.g, text.OutlineColor.b, text.OutlineColor.a * color.a));
    for (const TextLine& line : _lines) {
        float x =
            column == 0 ? boxLeft : (column == 1 ? (boxLeft + boxRight - line.Width) * 0.5f : boxRight - line.Width);
        for (size_t i = line.First; i < line.First + line.Count; ++i) {
            const TextPiece& piece = _pieces[i];
            if (piece.Kind >= 0) {
                const Sprite* sprite = sprites ? sprites->Get(piece.Kind) : nullptr;
                const Texture& tex = sprite && sprite->GetTexture() ? *sprite->GetTexture() : *CoinTexture();
                // The sprite is inset by a tenth on each side, 16 units wide at size 20, and
                // centred in the line height. It is tinted white with the text's alpha, so it
                // keeps its own colours but fades with the letters.
                const float pad = size * 0.1f;
                const ImVec2 a(x + pad, y + pad + (lineHeight - size) * 0.5f);
                const ImVec2 b(x + size - pad, y + size - pad + (lineHeight - size) * 0.5f);
                // Textures are stored bottom row first: flip v for ImGui's top-down quad.
                list.AddImage(ToTextureId(GlRenderer::TextureHandle(tex)), a, b, ImVec2(0, 1), ImVec2(1, 0),
                              ToImColor(Color(1, 1, 1, color.a)));
                x += piece.Width;
                continue;
            }
            const ImVec2 at(x, y + (lineHeight - size) * 0.5f);
            if (outline > 0.0f) {
                for (int k = 0; k < 8; ++k) {
                    // The step is an eighth of a turn, pi / 4, so the eight copies go once round
                    // the letter.
                    const float angle = static_cast<float>(k) * 0.785398f;
                    const ImVec2 off(at.x + std::cos(angle) * outline, at.y + std::sin(angle) * outline);
                    list.AddText(_font, size, off, outlineCol, piece.Begin, piece.End);
                }
            }
            list.AddText(_font, size, at, col, piece.Begin, piece.End);
            x += piece.Width;
        }
        y += lineHeight;
    }
}

}  // namespace Arcade
