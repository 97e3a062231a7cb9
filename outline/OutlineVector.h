// Difference vectors and the cross product of the outline geometry.
#pragma once

#include "OutlinePoint.h"

inline TOutlinePoint operator-(const TOutlinePoint& a, const TOutlinePoint& b)
{
    return {a.x - b.x, a.y - b.y};
}

// u.x × v.y − u.y × v.x
inline double Cross(const TOutlinePoint& u, const TOutlinePoint& v)
{
    return u.x * v.y - u.y * v.x;
}
