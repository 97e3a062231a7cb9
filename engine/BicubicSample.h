// The value TransferBicubic writes for a source position, without writing
// it: the parallel mapper computes the pixels of many samples this way.
// Same float weights and the same double sums in the same order as the
// transfer, so the bytes are the same; the wide form holds the four bytes of
// a pixel in one 256-bit register of doubles and is chosen only at run time
// on processors that have AVX2.
#pragma once

#include <cstdint>

#include "imaging/Pixels32.h"

struct TSourceRaster {
    const TBgra32* pixels = nullptr;  // width x height, row 0 first
    int32_t width = 0;
    int32_t height = 0;
};

// False, with `value` untouched, where the transfer would drop the position
// (a truncated coordinate below 0).
using TBicubicSampler = bool (*)(const TSourceRaster& source, float srcX, float srcY, TBgra32& value);

bool SampleBicubicPlain(const TSourceRaster& source, float srcX, float srcY, TBgra32& value);
bool SampleBicubicAvx2(const TSourceRaster& source, float srcX, float srcY, TBgra32& value);

bool ProcessorHasAvx2();
// The AVX2 form when allowed and available, else the plain one.
TBicubicSampler ChooseBicubicSampler(bool allowWide);
