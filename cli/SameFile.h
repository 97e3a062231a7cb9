// Whether writing `output` would replace the file `input`: the same path,
// or another name of the same file (a link, "./a" for "a"). Standard
// input and output ("-") are never the same file as anything.
#pragma once

#include <string>

bool IsSameFile(const std::string& input, const std::string& output);
