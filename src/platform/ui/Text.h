#pragma once
// A UI text in the text-mesh style: a string with rich-text tags, colour, size and alignment.
// Inline sprites: "<sprite=N>" draws sprite N of the text's sprite asset (or of the default
// sprite asset) in the line, one em wide. Other tags in angle brackets ("<b>", "</color>") are
// left out of the drawn text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace Engine {

enum class TextAlignment {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};

// The sprites a text can show inline, by index.
class TextSpriteAsset : public Asset {
public:
    std::vector<Ref<Sprite>> Sprites;
    Sprite* Get(int index) const;
};

// One piece of a parsed text: characters, or an inline sprite.
struct TextRun {
    std::string Characters;  // UTF-8; a "\n" run breaks the line
    int SpriteIndex = -1;    // >= 0: an inline sprite instead of characters
    bool operator==(const TextRun&) const = default;
};

class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string text) : _text(std::move(text)) {}

    const std::string& GetText() const { return _text; }
    // Setting the same text again keeps its parsed runs.
    void SetText(std::string text);

    float FontSize = 36.0f;  // canvas units
    TextAlignment Alignment = TextAlignment::Center;
    bool WordWrapping = true;
    Ref<TextSpriteAsset> SpriteAsset;  // empty: the default sprite asset
    // An outline around the letters, OutlineWidth canvas units wide, so a text stays readable
    // over any colour; none while the outline's alpha is 0 (the default). Fades with the text.
    Color OutlineColor{0, 0, 0, 0};
    float OutlineWidth = 0.0f;

    // The runs to draw: plain characters and inline sprites, tags removed. Parsed once per text
    // (the UI is drawn every frame; texts change far less often).
    std::span<const TextRun> Runs() const;
    // Goes up by one each time the text changes (for caches of what is drawn from it).
    uint32_t TextVersion() const { return _textVersion; }
    // The text without tags (inline sprites left out).
    std::string PlainText() const;
    static std::vector<TextRun> ParseRichText(const std::string& text);

    // A process-wide fallback for inline sprites (the currency icon is sprite 0); set by the
    // front end or a scene. Null: the front end draws a coin disc.
    static TextSpriteAsset* DefaultSpriteAsset();
    static void SetDefaultSpriteAsset(TextSpriteAsset* asset);

private:
    std::string _text;
    uint32_t _textVersion = 0;
    // The parsed runs: a text of a few runs (a counter, a label, a price with its icon) keeps them
    // here, so that a text seen for the first time allocates nothing; longer ones in _moreRuns.
    // Either way the first _runCount are the text's and the rest keep their storage.
    mutable std::array<TextRun, 3> _fewRuns;
    mutable std::vector<TextRun> _moreRuns;
    mutable size_t _runCount = 0;
    mutable bool _manyRuns = false;
    mutable uint32_t _runsVersion = UINT32_MAX;  // the text version _runs were parsed from
};

}  // namespace Engine
