// The colour rule of a drawing: grey ink on white, one pure red dot.
#pragma once

#include "imaging/Pixels32.h"

// True when every pixel is a grey (blue = green = red, black and white
// included) or a pure red (red at least 1, green and blue 0). Alpha is
// ignored. Anti-aliased, coloured or pinkish pixels break the rule.
bool CheckColours(const TPixels32View& pixels);

inline bool IsGrey(const TBgra32& p) { return p.b == p.g && p.g == p.r; }
inline bool IsPureRed(const TBgra32& p) { return p.r >= 1 && p.g == 0 && p.b == 0; }
