// `plivet info`: what a .wshp shape file holds, as a summary or as JSON.
#pragma once

int RunInfo(int argc, char** argv);
