/*
 * Turns the loader's JSON paths into places a person can find, either as object names or as a line
 * and column. Both conversions first split the path into key and index steps. Naming walks those
 * steps through the parsed document and copies whatever it cannot name. Locating walks them
 * through the raw text with a forward-only scanner, since it needs offsets in the text. Both stop
 * at the first step that does not fit and keep what was resolved before it. No state outlives a
 * call.
 */
#include "platform/scene/ContentPaths.h"

namespace Engine {

// Dots only separate, so leading or repeated ones add no step. "objects[2].name" gives key
// "objects", index 2, key "name".
std::vector<JsonPathStep> SplitJsonPath(std::string_view path) {
    std::vector<JsonPathStep> steps;
    size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '.') {
            ++i;
            continue;
        }
        if (path[i] == '[') {
            const size_t close = path.find(']', i);
            const std::string_view digits = path.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
            // Nine digits at most keep the index below 1,000,000,000, so the sum below cannot
            // overflow even a 32-bit size_t. A missing ']' leaves `digits` empty.
            if (close == std::string_view::npos || digits.empty() || digits.size() > 9 ||
                digits.find_first_not_of("0123456789") != std::string_view::npos) {
                break;  // not a path the loader writes: keep the steps read so far
            }
            JsonPathStep step;
            step.IsIndex = true;
            for (char d : digits) step.Index = step.Index * 10 + static_cast<size_t>(d - '0');
            steps.push_back(std::move(step));
            i = close + 1;
            continue;
        }
        // The character at `i` is neither '.' nor '[', so the key has at least one character and
        // the loop always advances.
        size_t end = i;
        while (end < path.size() && path[end] != '.' && path[end] != '[') ++end;
        const std::string_view key = path.substr(i, end - i);
        steps.push_back({key == "\"\"" ? std::string() : std::string(key), 0, false});
        i = end;
    }
    return steps;
}

namespace {

// The shown name of entry `index` of an object list: its own name, else its template root's, else
// the loader's default; "[n]" when earlier siblings share it.
std::string EntryName(const Json& list, size_t index, const EntryNameFallback& fallback) {
    // Entries that are not objects still get the default name, so they count as siblings in the
    // numbering below.
    auto nameOf = [&](const Json& entry) -> std::string {
        if (!entry.is_object()) return "SceneObject";
        if (auto it = entry.find("name"); it != entry.end() && it->is_string()) return it->get<std::string>();
        if (auto it = entry.find("template"); it != entry.end() && it->is_string() && fallback) {
            std::string name = fallback(it->get<std::string>());
            if (!name.empty()) return name;
        }
        return "SceneObject";
    };
    const std::string name = nameOf(list[index]);
    size_t before = 0;
    // Compares the names as shown, fallback included. For Sign, Door, Sign, index 2 finds one
    // earlier match and gives "Sign[1]", while index 0 stays "Sign".
    for (size_t i = 0; i < index; ++i) before += nameOf(list[i]) == name ? 1u : 0u;
    return before ? name + "[" + std::to_string(before) + "]" : name;
}

// The component entry's type, "Type#n" for the n-th of that type in the list.
std::string ComponentName(const Json& list, size_t index) {
    auto typeOf = [](const Json& c) -> std::string {
        if (!c.is_object()) return {};
        auto it = c.find("type");
        return it != c.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string type = typeOf(list[index]);
    // Without a usable type the list position stands in, so the result still points at one entry.
    if (type.empty()) return std::to_string(index);
    size_t before = 0;
    for (size_t i = 0; i < index; ++i) before += typeOf(list[i]) == type ? 1u : 0u;
    return before ? type + "#" + std::to_string(before) : type;
}

// The rest of a path from step `from` on, written as the loader writes paths.
std::string Rest(const std::vector<JsonPathStep>& steps, size_t from) {
    std::string out;
    for (size_t i = from; i < steps.size(); ++i) {
        if (steps[i].IsIndex) {
            out += "[" + std::to_string(steps[i].Index) + "]";
        } else {
            // Reverses SplitJsonPath: an empty key is written as two quotes again, so it does not
            // vanish between dots.
            out += "." + (steps[i].Key.empty() ? std::string("\"\"") : steps[i].Key);
        }
    }
    return out;
}

bool IsKey(const std::vector<JsonPathStep>& steps, size_t i, const char* key) {
    return i < steps.size() && !steps[i].IsIndex && steps[i].Key == key;
}

// True only when both steps fit and the index is in range, so callers can index the list directly
// and advance by two steps.
bool IsIndexInto(const std::vector<JsonPathStep>& steps, size_t i, const Json& node, const char* key) {
    if (!IsKey(steps, i, key) || i + 1 >= steps.size() || !steps[i + 1].IsIndex || !node.is_object()) return false;
    auto it = node.find(key);
    return it != node.end() && it->is_array() && steps[i + 1].Index < it->size();
}

}  // namespace

std::string NamedContentPath(const Json& document, std::string_view jsonPath, const EntryNameFallback& fallback) {
    const std::vector<JsonPathStep> steps = SplitJsonPath(jsonPath);
    const Json* node = nullptr;
    std::string named = "root";
    size_t i = 0;
    if (IsIndexInto(steps, 0, document, "objects")) {
        const Json& list = document["objects"];
        node = &list[steps[1].Index];
        named += "/" + EntryName(list, steps[1].Index, fallback);
        i = 2;
    } else if (IsKey(steps, 0, "root") && document.is_object() && document.contains("root")) {
        node = &document["root"];
        i = 1;
    } else {
        return std::string(jsonPath);
    }
    // `node` is the object named last and `i` the first step not yet written. For
    // "objects[2].children[0].components[1].fields.Size", `i` goes 2, 4, 6, and Rest then adds
    // ".fields.Size".
    while (i < steps.size()) {
        if (IsIndexInto(steps, i, *node, "children")) {
            const Json& list = (*node)["children"];
            node = &list[steps[i + 1].Index];
            named += "/" + EntryName(list, steps[i + 1].Index, fallback);
            i += 2;
            continue;
        }
        if (IsIndexInto(steps, i, *node, "components")) {
            named += ".components[" + ComponentName((*node)["components"], steps[i + 1].Index) + "]";
            i += 2;
        }
        // A component ends the naming, as does any other step, so `node` need not follow it. An
        // out-of-range child also lands here and stays as ".children[9]".
        break;
    }
    return named + Rest(steps, i);
}

namespace {

// A small reader over JSON text that skips what it does not need (the text parsed already).
struct Scanner {
    std::string_view Text;
    size_t At = 0;

    void SkipSpace() {
        while (At < Text.size() && (Text[At] == ' ' || Text[At] == '\t' || Text[At] == '\n' || Text[At] == '\r')) ++At;
    }
    // Moves past white space even when the answer is false.
    bool Peek(char c) {
        SkipSpace();
        return At < Text.size() && Text[At] == c;
    }
    // A string from its opening quote; the text between the quotes with \" and \\ undone.
    std::string String() {
        std::string out;
        ++At;
        while (At < Text.size() && Text[At] != '"') {
            // Stepping over the backslash keeps an escaped quote from ending the string.
            if (Text[At] == '\\' && At + 1 < Text.size()) ++At;
            out += Text[At++];
        }
        ++At;
        return out;
    }
    // One value of any kind, nested lists and objects included, without recursion.
    void SkipValue() {
        SkipSpace();
        // Braces and brackets share one counter, which suffices because the text has already
        // parsed. In [1,{"a":"]"}] it goes 1, 2, 1, 0; the bracket inside the string is consumed
        // by String and not counted.
        size_t depth = 0;
        while (At < Text.size()) {
            const char c = Text[At];
            if (c == '"') {
                String();
                if (depth == 0) return;
            } else if (c == '{' || c == '[') {
                ++depth;
                ++At;
            } else if (c == '}' || c == ']') {
                // This bracket closes the enclosing container, as after the 5 in {"a":5}, and is
                // left for the caller.
                if (depth == 0) return;
                ++At;
                if (--depth == 0) return;
            } else if (depth == 0 && (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
                return;  // the end of a number or a literal
            } else {
                ++At;
            }
        }
    }
    // Inside an object at '{': to the member `key`; its key's offset, or npos.
    size_t Member(const std::string& key) {
        ++At;
        while (true) {
            SkipSpace();
            if (!Peek('"')) return std::string_view::npos;
            const size_t keyAt = At;
            const std::string name = String();
            if (!Peek(':')) return std::string_view::npos;
            ++At;
            SkipSpace();
            // Returns the key's offset but leaves `At` on the value, so the next step can descend
            // into it. With duplicate keys the first one wins.
            if (name == key) return keyAt;
            SkipValue();
            if (!Peek(',')) return std::string_view::npos;
            ++At;
        }
    }
    // Inside a list at '[': to element `index`; its offset, or npos.
    size_t Element(size_t index) {
        ++At;
        for (size_t n = 0;; ++n) {
            SkipSpace();
            // Covers an empty list and an index past the end.
            if (Peek(']') || At >= Text.size()) return std::string_view::npos;
            if (n == index) return At;
            SkipValue();
            if (!Peek(',')) return std::string_view::npos;
            ++At;
        }
    }
};

}  // namespace

TextPosition LocateJsonPath(std::string_view text, std::string_view jsonPath) {
    Scanner scan{text};
    size_t found = std::string_view::npos;
    for (const JsonPathStep& step : SplitJsonPath(jsonPath)) {
        // Each step continues from where the last one left the scanner, so the order matters. A
        // step whose kind does not match the value, such as an index into an object, ends the
        // search.
        const size_t at = step.IsIndex ? (scan.Peek('[') ? scan.Element(step.Index) : std::string_view::npos)
                                       : (scan.Peek('{') ? scan.Member(step.Key) : std::string_view::npos);
        if (at == std::string_view::npos) break;
        // Set only on success, so a later miss keeps the deepest place. In {"a": [10, 20]}, "a[1]"
        // gives column 12, while "a[5]" stays at the key, column 2.
        found = at;
    }
    if (found == std::string_view::npos) return {};
    // Columns count bytes, so a tab counts as one and a multi-byte UTF-8 character as several.
    TextPosition pos{1, 1};
    for (size_t i = 0; i < found; ++i) {
        if (text[i] == '\n') {
            ++pos.Line;
            pos.Column = 1;
        } else {
            ++pos.Column;
        }
    }
    return pos;
}

}  // namespace Engine
