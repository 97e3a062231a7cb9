// Analytic outlines in the 600 by 600 design space for the compiler tests:
// the shapes every compiled shape must handle, and a regression set of hard
// outlines. Each comes with a centre strictly inside.
#pragma once

#include "PlaneGeometry.h"

#include <string>
#include <vector>

struct TTestOutline {
    std::string name;
    TVec2 centre;
    TPolygon outline;
};

std::vector<TTestOutline> ShapesThatMustPass();
std::vector<TTestOutline> HardOutlines();
TTestOutline TestOutlineNamed(const std::string& name);
