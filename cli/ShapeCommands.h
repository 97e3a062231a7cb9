// `plivet info` and `plivet pack`: what a .wshp shape holds, and making one
// from the same JSON that `info --json` prints.
#pragma once

int RunInfo(int argc, char** argv);
int RunPack(int argc, char** argv);
