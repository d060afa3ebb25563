#pragma once
// "Did you mean" hints for a mistyped name in a content file (a field, a type, an enum value, a
// key): the known name closest to the one given, when one is close enough to be a likely typo.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Edits (insert, delete, replace, swap two neighbours) that turn `a` into `b`; letter case is
// ignored, so names that differ only in case are 0 apart.
size_t NameDistance(std::string_view a, std::string_view b);

// The first of `known` nearest to `given` within the typo allowance (none for names under three
// letters, one edit up to four letters, two up to eight, three beyond); "" when none is that
// close, or when `given` is itself known.
std::string ClosestName(std::string_view given, const std::vector<std::string_view>& known);

// "; did you mean \"Name\"?" for the closest name, or "" (ready to append to a problem).
std::string DidYouMean(std::string_view given, const std::vector<std::string_view>& known);

}  // namespace Engine
