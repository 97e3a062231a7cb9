// How a picture is encoded when it is saved: one set of choices that every
// save entry point takes (TPictureDoc::Save and the encoders below it).
// The defaults write exactly the bytes the product always wrote.
#pragma once

#include <cstdint>
#include <string>

struct TSaveOptions {
    static constexpr int32_t kDefaultQuality = 75;
    static constexpr int32_t kDefaultPngLevel = 3;

    // JPEG, and WebP unless lossless: 1 (smallest file) to 100 (best picture).
    int32_t quality = kDefaultQuality;
    // WebP without any loss; `quality` then plays no part.
    bool lossless = false;
    // zlib level of PNG: 0 (stored, fastest) to 9 (smallest file).
    int32_t pngLevel = kDefaultPngLevel;
};

// Empty when every choice is in its range; otherwise an English phrase
// naming the first that is not ("JPEG and WebP quality 0 is not in 1 to 100").
std::string SaveOptionsProblem(const TSaveOptions& options);
