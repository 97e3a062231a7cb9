/*
 * Picks a likely meaning for a mistyped name in two passes. A text that begins exactly one known
 * name wins outright; otherwise the names are compared by edit distance and the closest within a
 * limit is returned, the earlier one on a tie.
 */
#include "Suggestion.h"

#include <algorithm>
#include <numeric>

namespace {

// Optimal string alignment distance: edits with swaps of neighbours.
size_t EditDistance(std::string_view a, std::string_view b)
{
    // d[i][j] is the distance from the first i characters of a to the first j of b.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    std::iota(d[0].begin(), d[0].end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // "sahpe" for "shape" costs 1 here instead of 2 changes.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// Letters past the dashes of an option: "--sh" counts as two.
size_t LettersOf(std::string_view word)
{
    // Dashes alone give npos, which min cuts to the size, so the count is 0.
    return word.size() - std::min(word.find_first_not_of('-'), word.size());
}

}  // namespace

std::string NearestName(std::string_view typed, const std::vector<std::string>& names)
{
    if (LettersOf(typed) >= 2) {
        const auto begun = [&](const std::string& name) { return name.size() > typed.size() && name.starts_with(typed); };
        if (std::count_if(names.begin(), names.end(), begun) == 1)
            return *std::find_if(names.begin(), names.end(), begun);
    }
    const size_t most = LettersOf(typed) <= 3 ? 1 : 2;
    std::string nearest;
    size_t best = most + 1;
    for (const std::string& name : names) {
        const size_t distance = EditDistance(typed, name);
        // Refuses a name whose letters could all have been replaced: "-x" is 1 away from "-h",
        // which has just 1 letter.
        if (distance < best && distance < LettersOf(name)) {
            best = distance;
            nearest = name;
        }
    }
    return nearest;
}
