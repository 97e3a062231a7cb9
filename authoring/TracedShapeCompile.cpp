#include "TracedShapeCompile.h"

std::filesystem::path WshpPathFor(const std::filesystem::path& wpoly)
{
    std::filesystem::path wshp = wpoly;
    wshp.replace_extension("wshp");
    return wshp;
}

bool CompileTracedOutline(const TTracedDrawing& traced, std::string& reason)
{
    TCompileOptions options;
    options.checks.softScores = false;  // the hard checks decide; scores are for reports
    return CompileTracedOutline(traced, options, reason);
}

bool CompileTracedOutline(const TTracedDrawing& traced, const TCompileOptions& options, std::string& reason)
{
    const TCompileResult result = CompileWpolyFile(traced.wpoly, WshpPathFor(traced.wpoly), options);
    if (!result.ok)
        reason = result.reason;
    return result.ok;
}
