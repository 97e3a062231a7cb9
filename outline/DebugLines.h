// The tracer's debug lines ("find curve failed.!", ...): users never see them
// unless they ask, with PLIVET_DEBUG=1 in the environment or plivet --verbose.
#pragma once

#include <string_view>

// Turns the lines on for the rest of the process (plivet --verbose).
void EnableDebugLines();

// True when PLIVET_DEBUG is 1 or EnableDebugLines was called.
bool DebugLinesEnabled();

// Writes the line and a line feed to standard error when enabled.
void DebugLine(std::string_view line);
