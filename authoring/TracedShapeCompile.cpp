/*
 * Compiles a traced outline's .wpoly into a .wshp at a path derived from it, handing back the
 * compiler's status.
 */
#include "TracedShapeCompile.h"

std::filesystem::path WshpPathFor(const std::filesystem::path& wpoly)
{
    std::filesystem::path wshp = wpoly;
    // Only the last extension is replaced: a/heart.wpoly gives a/heart.wshp.
    wshp.replace_extension("wshp");
    return wshp;
}

TStatus CompileTracedOutline(const TTracedDrawing& traced, std::vector<std::string>* notes)
{
    TCompileOptions options;
    options.checks.softScores = false;  // the hard checks decide; scores are for reports
    return CompileTracedOutline(traced, options, notes);
}

TStatus CompileTracedOutline(const TTracedDrawing& traced, const TCompileOptions& options,
                             std::vector<std::string>* notes)
{
    const TCompileResult result = CompileWpolyFile(traced.wpoly, WshpPathFor(traced.wpoly), options);
    // Notes are appended, so one list can gather those of several drawings; a refusal leaves it
    // unchanged.
    if (result.status && notes)
        notes->insert(notes->end(), result.notes.begin(), result.notes.end());
    return result.status;
}
