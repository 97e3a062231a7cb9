// `plivet compile`: a .wpoly outline in, a checked .wshp shape out.
#pragma once

int RunCompile(int argc, char** argv);
