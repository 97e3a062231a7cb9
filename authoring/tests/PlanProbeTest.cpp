/*
 * Compiles the outlines that must pass and then the hard ones, printing each verdict with its
 * check report; it asserts nothing.
 */
#include "ShapeCompiler.h"
#include "TestOutlines.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(PlanProbe, AllShapes)
{
    auto all = ShapesThatMustPass();
    for (auto& h : HardOutlines()) all.push_back(h);
    for (const TTestOutline& t : all) {
        TCompileResult r = CompileShape(t.centre, t.outline);
        std::printf("=== %s: %s\n%s", t.name.c_str(), r.ok ? "ok" : r.reason.c_str(), FormatCheckReport(r.report).c_str());
    }
}
