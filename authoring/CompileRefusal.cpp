/*
 * Turns the reasons a compile fails into failed TStatus values whose translated sentences tell the
 * user what to change. A place goes into the text as "(x, y)" in whole numbers, and
 * WithPlacesMoved later finds it there by its punctuation and rewrites it, so the format strings,
 * their translations and the parser must keep the same form. WithWorkingCentre adds a place
 * already in the user's coordinates, so it has to come after WithPlacesMoved, which would
 * otherwise move that place too.
 */
#include "CompileRefusal.h"

#include "imaging/Translate.h"

#include <cctype>
#include <cstdlib>

TStatus RefuseNarrowPart(TVec2 where)
{
    return TStatus::Failure(Format(Tr("the part of the outline near (%.0f, %.0f) is too narrow or bends too sharply "
                                      "for the picture to follow it: widen it there, round its corners, or move the "
                                      "centre nearer to it"),
                                   where.x, where.y));
}

TStatus RefuseLongArm(TVec2 where)
{
    return TStatus::Failure(Format(Tr("the arm of the outline that ends near (%.0f, %.0f) is too long and narrow to "
                                      "be filled from the centre: widen it, shorten it, or move the centre nearer to "
                                      "it"),
                                   where.x, where.y));
}

TStatus RefuseFarPart(TVec2 where)
{
    return TStatus::Failure(Format(Tr("the part of the outline near (%.0f, %.0f) lies too far from the centre, along "
                                      "the inside, to be filled without gaps: move the centre nearer to it, or "
                                      "shorten the parts that reach far from it"),
                                   where.x, where.y));
}

namespace {

const char* const kNoOnePlace = N_("the outline cannot be made into a shape: it has parts too narrow or bending too "
                                   "sharply; widen them, or move the centre");

}  // namespace

// Keeps the fault and detail of `why` and replaces just the message the user reads.
TStatus RefuseUnmappable(const TStatus& why)
{
    return TStatus::Failure(why.fault, why.detail, Tr(kNoOnePlace));
}

// The first failing check wins: with 3 points outside and 10 holes, the narrow part alone is
// named.
TStatus RefuseFailedChecks(const TCheckReport& report)
{
    if (report.pointsOutside > 0)
        return RefuseNarrowPart({report.farthestOutsideAt.x, report.farthestOutsideAt.y});
    // A fold counts only when some band went over its limit; a positive depth by itself is no
    // reason to refuse.
    if (report.deepestFoldPx > 0.0 && !report.bandsOverFoldLimit.empty())
        return RefuseNarrowPart({report.deepestFoldAt.x, report.deepestFoldAt.y});
    if (report.holes > 0)
        return RefuseFarPart({report.holesAt.x, report.holesAt.y});
    // A plan whose curves meet or turn over once stored: no one place is to
    // blame.
    return TStatus::Failure(Tr(kNoOnePlace));
}

TVec2 FarthestPoint(const TPolygon& level, TVec2 centre)
{
    // Stays at the centre when the level is empty; among equally far points the first is kept.
    TVec2 farthest = centre;
    for (TVec2 p : level)
        if (Distance(p, centre) > Distance(farthest, centre))
            farthest = p;
    return farthest;
}

namespace {

// Reads a whole number, perhaps negative, at text[at]; moves `at` past it.
bool ReadWholeNumber(const std::string& text, size_t& at, long& value)
{
    size_t end = at + (at < text.size() && text[at] == '-' ? 1 : 0);
    const size_t digits = end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    // Nine digits fit a 32-bit long, so strtol cannot overflow. On failure neither `at` nor
    // `value` has changed.
    if (end == digits || end - digits > 9)
        return false;
    value = std::strtol(text.c_str() + at, nullptr, 10);
    at = end;
    return true;
}

// The places are written "(%.0f, %.0f)" above, in every language.
std::string PlacesMoved(const std::string& text, const std::function<TVec2(TVec2)>& toUser)
{
    std::string moved;
    size_t copied = 0;
    // The search runs over the original text, so a place already moved is not moved again. Going
    // on from open + 1 after a mismatch still finds the place in "((3, 4)".
    for (size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
        size_t at = open + 1;
        long x = 0, y = 0;
        if (!ReadWholeNumber(text, at, x) || text.compare(at, 2, ", ") != 0)
            continue;
        at += 2;
        if (!ReadWholeNumber(text, at, y) || at >= text.size() || text[at] != ')')
            continue;
        // With a toUser that doubles, "near (10, -5) is" becomes "near (20, -10) is". The rounded
        // numbers are what gets moved, so their rounding error is scaled as well.
        const TVec2 user = toUser(TVec2{double(x), double(y)});
        moved += text.substr(copied, open - copied);
        moved += Format("(%.0f, %.0f)", user.x, user.y);
        copied = at + 1;
    }
    return moved + text.substr(copied);
}

}  // namespace

TStatus WithPlacesMoved(TStatus refusal, const std::function<TVec2(TVec2)>& toUser)
{
    refusal.detail = PlacesMoved(refusal.detail, toUser);
    refusal.message = PlacesMoved(refusal.message, toUser);
    return refusal;
}

TStatus CompileStopped()
{
    // The untranslated detail is the mark IsCompileStopped compares with; change both together.
    return TStatus::Failure("stopped", Tr("making the shape was stopped."));
}

bool IsCompileStopped(const TStatus& status)
{
    return !status && status.detail == "stopped";
}

TStatus WithWorkingCentre(TStatus refusal, TVec2 works)
{
    const std::string also = Format(Tr("; with the centre at (%.0f, %.0f) the shape can be made"), works.x, works.y);
    refusal.detail += also;
    // An empty message stays empty instead of becoming a fragment that starts with a semicolon.
    if (!refusal.message.empty())
        refusal.message += also;
    return refusal;
}
