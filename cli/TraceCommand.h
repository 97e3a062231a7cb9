// `plivet trace`: every drawing below a folder becomes a .wpoly outline file.
#pragma once

int RunTrace(int argc, char** argv);
