/*
 * Checks a spoke's arc lengths in one pass; starting from zero also refuses a negative first
 * length.
 */
#include "SpokeWalker.h"

bool IsRegularSpoke(const TPolyline& spoke)
{
    if (spoke.segments.empty())
        return false;
    float previous = 0.0f;
    for (const TSegment& seg : spoke.segments) {
        if (!std::isfinite(seg.cumLength) || !(seg.cumLength >= previous))
            return false;
        previous = seg.cumLength;
    }
    return spoke.length == previous;
}
