#include "DebugLines.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<bool> gEnabled{false};

bool AskedForByEnvironment()
{
    const char* value = std::getenv("PLIVET_DEBUG");
    return value && std::strcmp(value, "1") == 0;
}

}  // namespace

void EnableDebugLines()
{
    gEnabled = true;
}

bool DebugLinesEnabled()
{
    // Read each time, so a test or a shell can change it while the process runs.
    return gEnabled || AskedForByEnvironment();
}

void DebugLine(std::string_view line)
{
    if (!DebugLinesEnabled())
        return;
    std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}
