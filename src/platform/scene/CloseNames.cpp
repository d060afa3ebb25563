/*
 * Finds the known name that a mistyped one most likely meant. DidYouMean asks ClosestName, which
 * measures candidates with NameDistance and keeps the nearest within an allowance that grows with
 * the length of the given name. Nothing is stored between calls.
 */
#include "platform/scene/CloseNames.h"

#include <algorithm>

namespace Engine {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

size_t Allowance(size_t length) {
    if (length < 3) return 0;
    if (length <= 4) return 1;
    if (length <= 8) return 2;
    return 3;
}

}  // namespace

size_t NameDistance(std::string_view a, std::string_view b) {
    // Three rows of the edit table: two back for a swap of neighbours.
    std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const bool same = Lower(a[i - 1]) == Lower(b[j - 1]);
            row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
            // Two neighbours in the wrong order count as one edit: "Nmae" to "Name" costs 1, where
            // replacing both letters would cost 2.
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1])) {
                row[j] = std::min(row[j], before[j - 2] + 1);
            }
        }
        // After both swaps previous is the row just filled, before the one above it, and row the
        // oldest, free to overwrite.
        std::swap(before, previous);
        std::swap(previous, row);
    }
    return previous[b.size()];
}

std::string ClosestName(std::string_view given, const std::vector<std::string_view>& known) {
    // Letter case counts here, so "position" still gets the hint "Position", at distance 0.
    if (std::find(known.begin(), known.end(), given) != known.end()) return {};
    const size_t allowance = Allowance(given.size());
    std::string_view best;
    // One past the allowance, so only a name within it can win; the strict comparison below keeps
    // the first of equals.
    size_t bestDistance = allowance + 1;
    for (std::string_view name : known) {
        // Lengths alone may rule a name out before the table is filled.
        const size_t gap = name.size() > given.size() ? name.size() - given.size() : given.size() - name.size();
        if (gap >= bestDistance) continue;
        const size_t d = NameDistance(given, name);
        if (d < bestDistance) {
            bestDistance = d;
            best = name;
        }
    }
    return std::string(best);
}

std::string DidYouMean(std::string_view given, const std::vector<std::string_view>& known) {
    const std::string name = ClosestName(given, known);
    return name.empty() ? std::string() : "; did you mean \"" + name + "\"?";
}

}  // namespace Engine
