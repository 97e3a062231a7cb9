#include "WshpBeside.h"

#include "ShapeCompiler.h"

std::filesystem::path WshpPathFor(const std::filesystem::path& wpoly)
{
    std::filesystem::path wshp = wpoly;
    wshp.replace_extension(".wshp");
    return wshp;
}

bool CompileWshpBeside(const TTracedDrawing& traced, std::string& reason)
{
    // Compiled from the file just written, so the shape matches the .wpoly
    // byte for byte, exactly as `plivet compile` would make it.
    TCompileOptions options;
    options.checks.softScores = false;  // scores are for reports; the hard checks still decide
    const TCompileResult result = CompileWpolyFile(traced.wpoly, WshpPathFor(traced.wpoly), options);
    if (!result.ok)
        reason = result.reason;
    return result.ok;
}
