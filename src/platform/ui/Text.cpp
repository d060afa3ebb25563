#include "platform/ui/Text.h"

#include <cctype>
#include <cstdlib>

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

// "<sprite=3>", "<sprite index=3>" or "<sprite=\"3\">": the index, or -1.
int SpriteTagIndex(const std::string& tag) {
    std::string t;
    for (char c : tag) {
        if (c != ' ' && c != '"' && c != '\'')
            t.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    std::string digits;
    if (t.rfind("sprite=", 0) == 0) {
        digits = t.substr(7);
    } else if (t.rfind("spriteindex=", 0) == 0) {
        digits = t.substr(12);
    } else {
        return -1;
    }
    if (digits.empty()) return -1;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    return std::atoi(digits.c_str());
}
}  // namespace

TextSpriteAsset* Text::DefaultSpriteAsset() { return DefaultAsset().Get(); }
void Text::SetDefaultSpriteAsset(TextSpriteAsset* asset) { DefaultAsset() = asset; }

std::vector<TextRun> Text::ParseRichText(const std::string& text) {
    std::vector<TextRun> runs;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) runs.push_back({current, -1});
        current.clear();
    };
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            flush();
            runs.push_back({"\n", -1});
            ++i;
            continue;
        }
        if (c == '<') {
            const size_t close = text.find('>', i + 1);
            // A lone '<' (no closing '>' or another '<' first) is an ordinary character.
            const size_t nextOpen = text.find('<', i + 1);
            if (close != std::string::npos && (nextOpen == std::string::npos || nextOpen > close) && close > i + 1) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                const int sprite = SpriteTagIndex(tag);
                if (sprite >= 0) {
                    flush();
                    runs.push_back({"", sprite});
                }
                i = close + 1;
                continue;
            }
        }
        current.push_back(c);
        ++i;
    }
    flush();
    return runs;
}

std::string Text::PlainText() const {
    std::string out;
    for (const TextRun& r : Runs()) out += r.Characters;
    return out;
}

}  // namespace Engine
