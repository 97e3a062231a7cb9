// Where the studio and the command line find their shape libraries.
#pragma once

#include <filesystem>

// The folder of the running program (from /proc/self/exe); empty when unknown.
std::filesystem::path ProgramFolder();

// The first existing of <program folder>/Plivet and
// <program folder>/../share/plivet/Plivet (the installed layout); the first
// one when neither exists, so the caller finds it missing.
std::filesystem::path StudioLibraryFolder();

// The user's own library: $XDG_DATA_HOME/plivet/Plivet, or
// ~/.local/share/plivet/Plivet when XDG_DATA_HOME is unset or not absolute.
// Empty when neither XDG_DATA_HOME nor HOME gives a place. It may not exist.
std::filesystem::path UserLibraryFolder();
