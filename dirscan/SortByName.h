// Locale-aware ordering of scanned files by name.
#pragma once

#include "DirNode.h"

#include <vector>

// Orders the nodes by name with the ICU collator of the current locale:
// letters compare without regard to case first, then case decides, so
// "Beta", "alpha", "Gamma" become "alpha", "Beta", "Gamma". Of two equal
// names the one that came later in the list ends up first. Null entries are
// dropped. Falls back to byte order if no collator can be opened.
void SortByName(std::vector<TDirNode*>& files);
