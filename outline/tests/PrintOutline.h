// Readable test failures for outline points.
#pragma once

#include "OutlinePoint.h"

#include <ostream>

inline void PrintTo(const TOutlinePoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}
