// Chooses the nested levels of a shape: P0 the outline, then images of
// circles shrunk toward the centre's disc image, until a level is
// star-shaped about the centre with a clear margin; the last level is that
// level scaled down to a tiny ring around the centre.
//
// All levels are closed polygons in design units (absolute, y down), in the
// prepared outline's start and direction.
#pragma once

#include "DiscMap.h"
#include "OutlinePreparation.h"

#include <string>
#include <vector>

// Design units per pixel of the 1000-pixel picture the plan is judged on.
inline constexpr double kDesignPerCheckPixel = 600.0 / 1000.0;

// Points, or neighbouring levels, closer than this (design units: a few
// stored steps of 1/10000 assist unit) may meet or cross once stored.
inline constexpr double kStoredGap = 0.002;

struct TLevelOptions {
    double maxStepPx = 12.0;       // largest move of a point from one level to the next
    double foldBudgetPx = 0.48;    // deepest fold a planned band may have (the hard limit is 0.5)
    double sampleGapPx = 1.5;      // largest gap between points of one level
    double starMarginSin = 0.25;   // sine of the smallest angle between an edge and the ray to it
    int maxLevels = 900;
    double ringRadius = 0.04;      // design units (0.02 assist units)
    int ringPoints = 64;
    // Mapped levels are stored with their points dropped down to this
    // deviation (design units): a twentieth of a drawing pixel, under half a
    // pixel of a 5000-pixel picture. 0 keeps every point.
    double levelTolerance = 0.05;
};

struct TLevel {
    TPolygon points;
    double shrink = 0.0;  // disc circle radius factor 1 - shrink; 0 for P0
    bool scaled = false;  // a scaled copy of the level before (the ring)
};

// True when every edge turns about `centre` in the outline's direction and
// meets the ray to it at an angle whose sine is at least `marginSin`.
bool IsStarShapedWithMargin(const TPolygon& level, TVec2 centre, double marginSin);

// True when scaling `level` toward the centre down to the tiny ring is safe:
// it is star-shaped about the centre with a clear margin, or within a few
// pixels of it.
bool ReadyForRing(const TPolygon& level, TVec2 centre, const TLevelOptions& options);

// What the engine's spokes do between two neighbouring levels, simulated
// in double precision at the 1000-pixel picture: the deepest fold of a cell
// (pixels) and whether any spoke segment leaves the outline.
struct TBandVerdict {
    double deepestFoldPx = 0.0;
    bool leavesOutline = false;
    TVec2 where;  // an outer spoke point where the band fails (design units)
};
class TPolygonLocator;
TBandVerdict CheckBand(const TPolygon& outer, const TPolygon& inner, double p0Length,
                       const TPolygonLocator& outline);

// A step from level `last` to `candidate` is good when no point moves
// farther than `maxStep` (design units, over `samples` fractions) and the
// band folds by at most `foldBudgetPx` and stays inside. The band is only
// checked when the move is short enough: most rejected steps go too far,
// and the move costs a fraction of the band. A bad step's verdict names the
// place: the fold or the exit, else the point that moved the farthest.
struct TStepJudgement {
    bool good = false;
    bool banded = false;  // the band was checked (the move was short enough)
    double moved = 0.0;
    TBandVerdict band;
};
TStepJudgement JudgeStep(const TPolygon& last, const TPolygon& candidate, int samples, double maxStep,
                         double foldBudgetPx, double p0Length, const TPolygonLocator& outline);

// Where a planner that finds no next level says the outline fails: a fold
// or an exit of a band first; else where a level would touch the last (a
// narrow part); else where one moved farthest. The latest of the best kind
// is kept.
class TStuckPlace {
public:
    void Offer(const TStepJudgement& judged)
    {
        if (!judged.good)
            Offer(judged.band.where, judged.banded ? kBand : kFarMove);
    }
    void OfferTouch(TVec2 where) { Offer(where, kTouch); }
    TVec2 Where(TVec2 otherwise) const { return rank_ > 0 ? where_ : otherwise; }

private:
    enum { kFarMove = 1, kTouch = 2, kBand = 3 };
    void Offer(TVec2 where, int rank)
    {
        if (rank >= rank_) {
            where_ = where;
            rank_ = rank;
        }
    }
    TVec2 where_;
    int rank_ = 0;
};

// The refusal when no band passes: where it fails, in words a user
// understands.
TStatus CannotMapBand(const TBandVerdict& verdict);

// The preimage of the disc circle c' + (1 - shrink)(u - c'), sampled so
// that neighbouring points are at most `maxGap` design units apart, then
// simplified to `tolerance` design units (0: not simplified).
TPolygon LevelCurve(const TDiscMap& map, double shrink, double maxGap, double tolerance);

// The tiny last ring: `level` resampled and scaled toward the centre.
TPolygon TinyRing(const TPolygon& level, TVec2 centre, const TLevelOptions& options);

// True when `ring` lies strictly inside `level`, clear of it by a few stored
// steps, and holds the centre just as clearly.
bool RingFits(const TPolygon& level, const TPolygon& ring, TVec2 centre);

// Plans the levels. `map` may be null when the outline is star-shaped with
// margin itself (P0 and the ring then suffice). Fails, with the reason, when
// no plan within the limits reaches a star-shaped level.
TStatus PlanLevels(const TPreparedOutline& outline, const TDiscMap* map, const TLevelOptions& options,
                   std::vector<TLevel>& levels);
