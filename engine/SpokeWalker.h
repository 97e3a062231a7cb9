// The point at arc length s along a spoke, for lengths that mostly fall
// from one lookup to the next (the samples of a ray run from the spoke's
// end back to its start). The answer is always the one PointAtLength gives:
// the remembered segment answers directly only when s lies inside it by at
// least the search's 1e-7 tolerance on both sides, where the binary search
// could not meet any other segment first (the arc lengths of a regular spoke
// never fall). Everything else, shared end points and zero-length segments
// included, goes through PointAtLength itself.
#pragma once

#include <cmath>
#include <cstddef>

#include "ArcLength.h"
#include "shapefiles/Polyline.h"

// At least one segment, arc lengths finite, not negative and never falling,
// and the spoke's length equal to the last of them: every s from 0 to the
// length is then found.
bool IsRegularSpoke(const TPolyline& spoke);

class TSpokeWalker {
public:
    explicit TSpokeWalker(const TPolyline& spoke)
        : segs_(spoke.segments.data()), last_(spoke.segments.size() - 1), spoke_(&spoke), at_(last_)
    {
    }

    bool PointAt(float s, TPointF& point)
    {
        if (Holds(at_, s)) {
            point = PointIn(at_, s);
            return true;
        }
        MoveTo(s);
        return PointAtLength(*spoke_, s, point) != 0;
    }

    // The segment whose inside holds s as the fast answer above needs it, or
    // -1. Every length between two lengths held by one segment is held by it
    // too, and there the point moves monotonically with the length.
    ptrdiff_t SegmentHolding(float s)
    {
        if (!Holds(at_, s))
            MoveTo(s);
        return Holds(at_, s) ? ptrdiff_t(at_) : -1;
    }

    // The segment holding both lengths, or -1.
    ptrdiff_t SegmentHoldingBoth(float a, float b)
    {
        const ptrdiff_t i = SegmentHolding(a);
        return i >= 0 && Holds(size_t(i), b) ? i : -1;
    }

    // The answer for a length that segment i holds.
    TPointF PointIn(size_t i, float s) const
    {
        const TSegment& seg = segs_[i];
        const float prev = i == 0 ? 0.0f : segs_[i - 1].cumLength;
        const float f = (s - prev) / seg.length;
        return {seg.x0 + (seg.x1 - seg.x0) * f, seg.y0 + (seg.y1 - seg.y0) * f};
    }

    // Whether segment i answers s directly, as PointAt's fast path asks.
    bool Holds(size_t i, float s) const
    {
        const float prev = i == 0 ? 0.0f : segs_[i - 1].cumLength;
        const float cur = segs_[i].cumLength;
        return prev <= s && s <= cur && !(std::fabs(double(prev) - double(s)) < 1e-7) &&
               !(std::fabs(double(cur) - double(s)) < 1e-7);
    }

    float SegmentEnd(size_t i) const { return segs_[i].cumLength; }
    float SegmentStart(size_t i) const { return i == 0 ? 0.0f : segs_[i - 1].cumLength; }
    const TSegment& Segment(size_t i) const { return segs_[i]; }

private:
    // The segment that holds s next time, most likely.
    void MoveTo(float s)
    {
        while (at_ > 0 && s < segs_[at_ - 1].cumLength)
            --at_;
        while (at_ < last_ && s > segs_[at_].cumLength)
            ++at_;
    }

    const TSegment* segs_;
    size_t last_;
    const TPolyline* spoke_;
    size_t at_;
};
