// `plivet pack`: a .wshp shape file made from the JSON that `info --json` prints.
#pragma once

int RunPack(int argc, char** argv);
