#include "CompileRefusal.h"

#include "imaging/Translate.h"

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
                                      "the inside, to be filled without gaps: move the centre nearer to it, or leave "
                                      "the centre for the program to choose"),
                                   where.x, where.y));
}

TStatus RefuseFailedChecks(const TCheckReport& report)
{
    if (report.pointsOutside > 0)
        return RefuseNarrowPart({report.farthestOutsideAt.x, report.farthestOutsideAt.y});
    if (report.deepestFoldPx > 0.0 && !report.bandsOverFoldLimit.empty())
        return RefuseNarrowPart({report.deepestFoldAt.x, report.deepestFoldAt.y});
    if (report.holes > 0)
        return RefuseFarPart({report.holesAt.x, report.holesAt.y});
    // A plan whose curves meet or turn over once stored: no one place is to
    // blame.
    return TStatus::Failure(Tr("the outline cannot be made into a shape: it has parts too narrow or bending too "
                               "sharply; widen them, or move the centre"));
}

TVec2 FarthestPoint(const TPolygon& level, TVec2 centre)
{
    TVec2 farthest = centre;
    for (TVec2 p : level)
        if (Distance(p, centre) > Distance(farthest, centre))
            farthest = p;
    return farthest;
}
