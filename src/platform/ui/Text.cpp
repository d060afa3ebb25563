#include "platform/ui/Text.h"

#include <array>
#include <cctype>
#include <string_view>

namespace Engine {

Sprite* TextSpriteAsset::Get(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= Sprites.size()) return nullptr;
    return Sprites[static_cast<size_t>(index)].Get();
}

namespace {
Ref<TextSpriteAsset>& DefaultAsset() {
    static Ref<TextSpriteAsset> asset;
    return asset;
}

// "<sprite=3>", "<sprite index=3>" or "<sprite=\"3\">": the index, or -1 (also for an index of
// more than nine digits). Read in place: parsing a text allocates nothing once its runs exist.
int SpriteTagIndex(std::string_view tag) {
    std::array<char, 32> t{};
    size_t n = 0;
    for (char c : tag) {
        if (c == ' ' || c == '"' || c == '\'') continue;
        if (n == t.size()) return -1;
        t[n++] = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::string_view normal(t.data(), n);
    std::string_view digits;
    if (normal.starts_with("sprite=")) {
        digits = normal.substr(7);
    } else if (normal.starts_with("spriteindex=")) {
        digits = normal.substr(12);
    } else {
        return -1;
    }
    if (digits.empty() || digits.size() > 9) return -1;
    int index = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        index = index * 10 + (c - '0');
    }
    return index;
}

// Parses `text`, taking each run's storage from `at(index)` (its strings' room reused) and
// returning the number of runs. Where `at` gives null the run is parsed into scratch room: counted,
// not kept.
template <class At>
size_t ParseInto(const std::string& text, At&& at) {
    thread_local TextRun scratch;
    size_t count = 0;
    bool filling = false;  // the last run takes the next characters
    TextRun* last = nullptr;
    auto next = [&]() -> TextRun& {
        TextRun* r = at(count++);
        last = r ? r : &scratch;
        last->Characters.clear();
        last->SpriteIndex = -1;
        return *last;
    };
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            next().Characters.push_back('\n');
            filling = false;
            ++i;
            continue;
        }
        if (c == '<') {
            const size_t close = text.find('>', i + 1);
            // A lone '<' (no closing '>' or another '<' first) is an ordinary character.
            const size_t nextOpen = text.find('<', i + 1);
            if (close != std::string::npos && (nextOpen == std::string::npos || nextOpen > close) && close > i + 1) {
                const int sprite = SpriteTagIndex(std::string_view(text).substr(i + 1, close - i - 1));
                if (sprite >= 0) {
                    next().SpriteIndex = sprite;
                    filling = false;
                }
                i = close + 1;
                continue;
            }
        }
        if (!filling) {
            next();
            filling = true;
        }
        last->Characters.push_back(c);
        ++i;
    }
    return count;
}
}  // namespace

TextSpriteAsset* Text::DefaultSpriteAsset() { return DefaultAsset().Get(); }
void Text::SetDefaultSpriteAsset(TextSpriteAsset* asset) { DefaultAsset() = asset; }

std::vector<TextRun> Text::ParseRichText(const std::string& text) {
    std::vector<TextRun> runs;
    runs.resize(ParseInto(text, [&](size_t i) {
        if (i == runs.size()) runs.emplace_back();
        return &runs[i];
    }));
    return runs;
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    ++_textVersion;
}

std::span<const TextRun> Text::Runs() const {
    if (_runsVersion != _textVersion) {
        _runsVersion = _textVersion;
        _runCount = ParseInto(_text, [&](size_t i) { return i < _fewRuns.size() ? &_fewRuns[i] : nullptr; });
        _manyRuns = _runCount > _fewRuns.size();
        if (_manyRuns) {
            if (_moreRuns.size() < _runCount) _moreRuns.resize(_runCount);
            ParseInto(_text, [&](size_t i) { return &_moreRuns[i]; });
        }
    }
    return {_manyRuns ? _moreRuns.data() : _fewRuns.data(), _runCount};
}

std::string Text::PlainText() const {
    std::string out;
    for (const TextRun& r : Runs()) out += r.Characters;
    return out;
}

}  // namespace Engine
