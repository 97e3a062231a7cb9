// The commands of `plivet`. Each takes the arguments after its own name and
// returns the process exit status: 0 on success, non-zero after writing one
// line naming the file and the reason to standard error.
#pragma once

#include <string_view>

struct TCommand {
    std::string_view name;
    std::string_view summary;
    int (*run)(int argc, char** argv);
};
