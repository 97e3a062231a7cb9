/*
 * Compiles a traced drawing's .wpoly into a shape file of the same name beside it and passes on
 * only the status, leaving out the bytes, report and notes.
 */
#include "TracedShapeCompile.h"

std::filesystem::path WshpPathFor(const std::filesystem::path& wpoly)
{
    std::filesystem::path wshp = wpoly;
    wshp.replace_extension("wshp");
    return wshp;
}

TStatus CompileTracedOutline(const TTracedDrawing& traced)
{
    TCompileOptions options;
    options.checks.softScores = false;  // the hard checks decide; scores are for reports
    return CompileTracedOutline(traced, options);
}

TStatus CompileTracedOutline(const TTracedDrawing& traced, const TCompileOptions& options)
{
    return CompileWpolyFile(traced.wpoly, WshpPathFor(traced.wpoly), options).status;
}
