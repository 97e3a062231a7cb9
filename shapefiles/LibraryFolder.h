// Where the programs (the studio and plivet) find the shipped shape library
// when no folder is named.
#pragma once

#include <filesystem>

// The folder of the running program (from /proc/self/exe); empty when unknown.
std::filesystem::path ProgramFolder();

// The first existing of <program folder>/Plivet and
// <program folder>/../share/plivet/Plivet (the installed layout); the first
// one when neither exists, so the caller finds it missing.
std::filesystem::path StudioLibraryFolder();
