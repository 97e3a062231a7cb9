// What `plivet deform` was asked to do, read from its command line
// (CmdDeform.cpp) and checked: the pictures, where their results go, the
// shapes, and how each picture is warped and written.
#pragma once

#include "imaging/PictureDoc.h"
#include "imaging/PictureType.h"
#include "imaging/SaveOptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TDeformOptions {
    std::vector<std::string> inputs;   // "-": standard input
    std::string output;                // a file, "-", a folder or a pattern (OutputNames.h)
    bool outputIsOption = false;       // given with -o, so every operand is an input
    std::vector<std::string> shapes;   // files or library names, in order
    std::string library;               // empty: the shipped one, then the user's
    int32_t angle = 0;
    int32_t horizontal = 0;
    std::optional<uint32_t> background;
    int32_t bmpOption = TPictureDoc::kBmp24;
    bool reference = false;
    unsigned jobs = 0;                 // pictures at a time; 0: one per core
    bool inPlace = false;
    bool noClobber = false;
    int32_t format = kPictureUnknown;  // --format: the type of outputs whose name says none
    TSaveOptions save;                 // --quality, --png-level, --lossless
};
