// "Did you mean ...": the known name a mistyped one most likely meant.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The one name `typed` begins, or else the nearest name within two edits (a
// letter added, dropped, changed, or two neighbours swapped; letter case
// counts as a change); empty when none is near enough. A short word of three
// letters or fewer takes one edit at most, so that "-x" suggests nothing.
std::string NearestName(std::string_view typed, const std::vector<std::string>& names);
