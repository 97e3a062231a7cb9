/*
 * Turns a scan or photo of a drawing into a field of its region, looking at the picture twice.
 * Analyse samples the whole picture coarsely to learn the paper's light, the ink threshold, the
 * box of the ink and the red dots. CleanScan then samples only the ink's box on the working grid,
 * takes out the dot, applies the same threshold and gives the mask to TWorkingDrawing, which
 * mends, sorts and paints the marks. Whatever stops the work on the way is returned as a failed
 * status with a message for the user, with places in picture pixels.
 */
#include "ScanCleaner.h"

#include "FieldFilters.h"
#include "MaskComponents.h"
#include "PaperLight.h"
#include "RedDot.h"
#include "StrokeMiddle.h"
#include "imaging/Translate.h"

#include <algorithm>
#include <cmath>

namespace {

// The longer side of the coarse look at the whole picture.
constexpr int32_t kAnalysisSide = 1200;
// Gaps in a line up to 3 samples wide are closed on the working grid.
constexpr float kGapRadius = 2.5f;
// A mark whose box is shorter than this on the working grid is a speck.
constexpr int32_t kSpeckSide = 8;
// Holes smaller than this (working samples) in a mark are pinholes.
constexpr int64_t kPinholeArea = 40;
// A mark whose stroke is at most this wide is a line, not a region.
constexpr double kLineWidth = 20.0;
// The dot is at most this share of the drawing's longer side.
constexpr double kDotShare = 0.06;

// Halves go away from zero: 2.5 becomes 3.
int Round(double v) { return int(std::lround(v)); }

// Used both when the coarse look finds next to nothing and when cleaning leaves no mark.
TStatus Blank()
{
    return TStatus::Failure("no dark marks", Tr("the picture is blank: no dark marks were found on it. Draw the "
                                               "outline with a dark pen or pencil on light paper."));
}

// How much darker than the paper each sample is, 0 (paper) to 1 (black).
TField DarknessOver(const TSampledPicture& sampled, const TPaperLight& paper, const TPlacement& toPaperPlane)
{
    TField d(sampled.width(), sampled.height());
    for (int32_t y = 0; y < d.height(); ++y)
        for (int32_t x = 0; x < d.width(); ++x) {
            const size_t i = d.index(x, y);
            const double light = paper.at(toPaperPlane.pictureX(x), toPaperPlane.pictureY(y));
            // Luminance 60 on paper of 200 gives 0.7. A sample brighter than the paper would come
            // out negative and is held at 0. The division relies on the paper's light being at
            // least 1.
            d[i] = float(std::clamp(1.0 - double(sampled.luminance(i)) / light, 0.0, 1.0));
        }
    return d;
}

// Takes its own copy of the values because nth_element reorders them. The result is one of the
// values, not a mean: a share of 0.5 of five values picks index 2, the middle one. The limit on
// the index lets a share of 1 give the largest value.
double Percentile(std::vector<float> values, double share)
{
    if (values.empty())
        return 0.0;
    const size_t k = std::min(values.size() - 1, size_t(share * double(values.size())));
    std::nth_element(values.begin(), values.begin() + long(k), values.end());
    return values[k];
}

// The darkness from which a sample is ink: half way to the ink's own
// darkness, and well clear of the paper's grain and noise.
double InkThreshold(const TField& darkness, const TField& signedDarkness)
{
    // The signed darkness is used because clamping would turn the samples brighter than the paper
    // into zeros and make the grain look finer than it is.
    std::vector<float> grain;
    grain.reserve(signedDarkness.size());
    for (size_t i = 0; i < signedDarkness.size(); ++i)
        grain.push_back(std::abs(signedDarkness[i]));
    // The median is little moved by ink as long as the ink covers a small part of the picture. The
    // factor turns a median deviation into a standard deviation for normally spread noise: a
    // median of 0.01 gives 0.0148, and six times that, 0.089, replaces the floor of 0.08.
    const double noise = 1.4826 * Percentile(grain, 0.5);
    const double floor = std::max(0.08, 6.0 * noise);
    std::vector<float> ink;
    for (size_t i = 0; i < darkness.size(); ++i)
        if (darkness[i] > floor)
            ink.push_back(darkness[i]);
    // A negative value means that no ink was found; a real threshold is at least 0.08, so the two
    // cannot be confused.
    if (ink.size() < 8)
        return -1.0;
    // A high percentile reads the core of the strokes and not their pale rims, without hanging on
    // the single darkest sample. Ink of darkness 0.8 gives a threshold of 0.36.
    return std::max(floor, 0.45 * Percentile(ink, 0.9));
}

// What the coarse look hands to the second pass. It is complete only when Analyse succeeds. The
// paper is optional because it cannot be built before the luminance plane exists.
struct TAnalysis {
    TPlacement placement;  // analysis grid to picture
    std::optional<TPaperLight> paper;  // over the analysis grid
    double threshold = 0.0;
    // The right and bottom ends are included in the box, so its width is right - left + 1.
    int32_t inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;  // analysis samples
    std::vector<TRedDot> dots;  // analysis samples
};

// Describes the marks in a colour too light to be ink, or says the picture
// is blank.
TStatus NoInkFound(const TSampledPicture& sampled, const TPlacement& placement)
{
    std::vector<float> reds, greens, blues;
    double x = 0, y = 0;
    for (int32_t j = 0; j < sampled.height(); ++j)
        for (int32_t i = 0; i < sampled.width(); ++i) {
            const size_t at = sampled.alpha.index(i, j);
            const float hi = std::max({sampled.red[at], sampled.green[at], sampled.blue[at]});
            const float lo = std::min({sampled.red[at], sampled.green[at], sampled.blue[at]});
            // A small spread between the channels means grey or white, which says nothing about a
            // coloured pen.
            if (hi - lo < 50.0f)
                continue;
            reds.push_back(sampled.red[at]);
            greens.push_back(sampled.green[at]);
            blues.push_back(sampled.blue[at]);
            x += i;
            y += j;
        }
    // Fewer than one coloured sample in 500 counts as blank: a grid of 1200 by 900 needs 2160 of
    // them. Past this test there is at least one, so the mean below does not divide by zero.
    if (reds.size() * 500 < sampled.alpha.size())
        return Blank();
    // The place is the mean of the coloured samples and the colour the median of each channel, so
    // a few stray samples hardly change the colour named.
    const double n = double(reds.size());
    return TStatus::Failure(
        "marks too light for ink",
        Format(Tr("the marks around (%d, %d) are in a colour too light to count as ink (red %d, green %d, blue %d). "
                  "Draw the outline with a dark pen or pencil."),
               Round(placement.pictureX(x / n)), Round(placement.pictureY(y / n)), Round(Percentile(reds, 0.5)),
               Round(Percentile(greens, 0.5)), Round(Percentile(blues, 0.5))));
}

TStatus Analyse(const TPixels32View& picture, TAnalysis& out)
{
    const int32_t longer = std::max(picture.width, picture.height);
    // The step is never below 1, so a small picture is not enlarged. A picture 4800 wide and 3600
    // high gets step 4 and a grid of 1200 by 900.
    const double step = std::max(1.0, double(longer) / kAnalysisSide);
    // Set before anything can fail, because NoInkFound needs it to turn samples into picture
    // pixels.
    out.placement = {0.0, 0.0, step};
    const int32_t w = std::max(1, int32_t(std::ceil(picture.width / step)));
    const int32_t h = std::max(1, int32_t(std::ceil(picture.height / step)));
    const TSampledPicture sampled = SamplePicture(picture, out.placement, w, h);
    TField luminance(w, h);
    for (size_t i = 0; i < luminance.size(); ++i)
        luminance[i] = sampled.luminance(i);
    // On a grid 1200 long the blocks are 50 samples wide; a tiny picture still gets blocks of 8.
    out.paper.emplace(luminance, std::max(8, std::max(w, h) / 24));
    const TPaperLight& paper = *out.paper;
    // The paper was fitted to this very grid, so its points map to themselves.
    const TPlacement samePlane{0.0, 0.0, 1.0};
    const TField darkness = DarknessOver(sampled, paper, samePlane);
    // The same measure as the darkness but without the clamping, for the estimate of the grain.
    TField signedDarkness(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            signedDarkness.at(x, y) = float(1.0 - luminance.at(x, y) / paper.at(x, y));
    out.threshold = InkThreshold(darkness, signedDarkness);
    if (out.threshold < 0.0)
        return NoInkFound(sampled, out.placement);

    TMask ink(w, h);
    size_t inkCount = 0;
    for (size_t i = 0; i < ink.size(); ++i) {
        ink[i] = darkness[i] > out.threshold ? 1 : 0;
        inkCount += ink[i];
    }
    // Too few paper blocks, or more than 70 percent ink, means that the threshold has no ground to
    // stand on.
    if (paper.paperShare() < 0.25 || inkCount * 10 > ink.size() * 7)
        return TStatus::Failure("no light ground",
                                Tr("the picture has no light ground: it looks like a photograph, not a drawing on "
                                   "paper. Give a drawing on light paper, or a picture with a transparent "
                                   "background."));
    const TComponents parts = LabelComponents(ink, true);
    // On a grid 1200 long, marks shorter than 6 samples are passed over here, so that dust far
    // from the drawing does not stretch the box of the second pass.
    const int32_t speck = std::max(2, std::max(w, h) / 200);
    bool any = false;
    for (const TComponent& part : parts.parts) {
        if (part.longerSide() < speck)
            continue;
        // The first mark sets the box outright; taking the minimum with the initial zeros would
        // pin the box to the top left corner.
        out.inkLeft = any ? std::min(out.inkLeft, part.left) : part.left;
        out.inkTop = any ? std::min(out.inkTop, part.top) : part.top;
        out.inkRight = any ? std::max(out.inkRight, part.right) : part.right;
        out.inkBottom = any ? std::max(out.inkBottom, part.bottom) : part.bottom;
        any = true;
    }
    // Samples passed the threshold but formed only specks, which is treated like finding no ink.
    if (!any)
        return NoInkFound(sampled, out.placement);
    // The dot's limit follows the drawing and not the picture: an extent of 500 samples allows a
    // dot of 30, and the smallest limit is 3.
    const int32_t extent = std::max(out.inkRight - out.inkLeft, out.inkBottom - out.inkTop) + 1;
    out.dots = FindRedDots(sampled, std::max(3, Round(kDotShare * extent)));
    return TStatus::Success();
}

TPlacement WorkingPlacement(const TAnalysis& a, int32_t& width, int32_t& height)
{
    const TPlacement& p = a.placement;
    // An analysis sample stands for a square of one step round its centre, so the box grows by
    // half a step on each side. With step 4, a left end at sample 10 lies at 40 and the box starts
    // at 38.
    const double half = 0.5 * p.step;
    return WorkingPlacementFor(p.pictureX(a.inkLeft) - half, p.pictureY(a.inkTop) - half,
                               p.pictureX(a.inkRight) + half, p.pictureY(a.inkBottom) + half, width, height);
}

// Takes the dot out of the ink: its samples get the darkness round it.
void PaintOutDot(TField& darkness, const TSampledPicture& sampled, double cx, double cy, double radius)
{
    // Reaches past the dot's measured radius to take in its soft rim: a radius of 10 gives a reach
    // of 20, and the ring that is read lies between 20 and 23.
    const double reach = 1.8 * radius + 2.0;
    std::vector<float> ring;
    for (int32_t y = int32_t(cy - reach - 3); y <= int32_t(cy + reach + 3); ++y)
        for (int32_t x = int32_t(cx - reach - 3); x <= int32_t(cx + reach + 3); ++x) {
            if (!darkness.contains(x, y))
                continue;
            const double r = std::hypot(x - cx, y - cy);
            if (r > reach && r <= reach + 3.0)
                ring.push_back(darkness.at(x, y));
        }
    // The median follows whatever most of the ring is, so a dot on paper becomes paper and one in
    // a dark region becomes dark. An empty ring gives 0, which is paper.
    const float fill = float(Percentile(ring, 0.5));
    for (int32_t y = int32_t(cy - reach); y <= int32_t(cy + reach); ++y)
        for (int32_t x = int32_t(cx - reach); x <= int32_t(cx + reach); ++x) {
            if (!darkness.contains(x, y) || std::hypot(x - cx, y - cy) > reach)
                continue;
            const size_t i = darkness.index(x, y);
            // Within the radius everything is replaced, but between there and the reach only red
            // samples are, so a black line passing close to the dot keeps its ink.
            if (IsDotRed(sampled.red[i], sampled.green[i], sampled.blue[i]) || std::hypot(x - cx, y - cy) <= radius)
                darkness[i] = fill;
        }
}

// What one mark of the cleaned drawing is.
enum class TMarkKind { kRegion, kClosedLine, kOpenLine };

// Entries stand in the order of the mark labels, so a label from marks_ finds its entry directly.
struct TMark {
    TMarkKind kind = TMarkKind::kRegion;
    int32_t hole = -1;  // the ground part (hole) it lies in, -1 when in the open
    int64_t enclosed = 0;  // ground it encloses
};

// The ink mask together with its labelled marks and labelled ground. The calls have an order:
// Clean makes the labels, Classify reads them to fill kinds_ and holeOwner_, and the other public
// methods rely on both.
class TWorkingDrawing {
public:
    TWorkingDrawing(TMask ink, const TPlacement& placement) : ink_(std::move(ink)), placement_(placement) {}

    // Closes small gaps, drops specks, fills pinholes and says what it did.
    void Clean(std::vector<std::string>& notes);
    // Sorts the marks into regions, closed lines and open lines.
    void Classify();
    // The main mark: the one with the largest box.
    int32_t MainMark() const;
    // The label must be a real one; CleanScan turns away -1 from MainMark before asking.
    bool IsOpenLine(int32_t label) const { return kinds_[size_t(label)].kind == TMarkKind::kOpenLine; }
    TStatus RefuseOpenLine(int32_t label) const;
    TField RegionField(std::vector<TLeftOutPiece>& leftOut, bool& lineDrawing) const;

private:
    void NoteBridges(const TMask& before, std::vector<std::string>& notes) const;
    TOutlinePoint PicturePoint(double x, double y) const { return {placement_.pictureX(x), placement_.pictureY(y)}; }
    TLeftOutPiece LeftOut(const TComponent& part, const char* pattern) const;
    void Paint(TField& field, const TFieldPatch& patch, bool asHole) const;

    TMask ink_;
    TPlacement placement_;
    // These labels describe ink_ as it was when they were made, so both have to be made again
    // after the mask changes. The two vectors below are indexed by them.
    TComponents marks_;
    TComponents ground_;
    std::vector<TMark> kinds_;
    std::vector<int32_t> holeOwner_;  // per ground part: the mark round it, -1 for the open ground
};

void TWorkingDrawing::Clean(std::vector<std::string>& notes)
{
    // Lone samples are noise, not worth bridging to.
    {
        // Has to happen before the closing, which could otherwise tie these samples to a nearby
        // mark and make it grow.
        const TComponents noise = LabelComponents(ink_, true);
        for (size_t i = 0; i < ink_.size(); ++i)
            if (noise.labels[i] >= 0 && noise.parts[size_t(noise.labels[i])].area <= 3)
                ink_[i] = 0;
    }
    // Copied after the noise is gone, so that NoteBridges sees only what is added from here on.
    const TMask before = ink_;
    ink_ = CloseMask(ink_, kGapRadius);
    marks_ = LabelComponents(ink_, true);
    int specks = 0;
    // Samples are erased while the labels from before the erasing are read, so a speck goes
    // completely.
    for (size_t i = 0; i < ink_.size(); ++i) {
        const int32_t label = marks_.labels[i];
        if (label >= 0 && marks_.parts[size_t(label)].longerSide() < kSpeckSide)
            ink_[i] = 0;
    }
    // Counted by mark and not by sample, for the note.
    for (const TComponent& part : marks_.parts)
        specks += part.longerSide() < kSpeckSide ? 1 : 0;
    if (specks > 0)
        notes.push_back(Format(TrN("dropped %d speck too small to be part of the drawing",
                                   "dropped %d specks too small to be part of the drawing", unsigned(specks)),
                               specks));
    // Labelled after the specks are gone, so that the place of a speck counts as ground.
    ground_ = LabelComponents(ink_, false, false);
    int pinholes = 0;
    for (size_t i = 0; i < ink_.size(); ++i) {
        const int32_t label = ground_.labels[i];
        // Ground that touches the border is open however small it is, for example a corner cut off
        // by a line, and is not filled.
        if (label >= 0 && !ground_.parts[size_t(label)].touchesBorder && ground_.parts[size_t(label)].area < kPinholeArea)
            ink_[i] = 1;
    }
    for (const TComponent& part : ground_.parts)
        pinholes += (!part.touchesBorder && part.area < kPinholeArea) ? 1 : 0;
    if (pinholes > 0)
        notes.push_back(Format(TrN("filled %d pinhole in the dark region", "filled %d pinholes in the dark region",
                                   unsigned(pinholes)),
                               pinholes));
    // Both sets of labels are out of date after the erasing and filling; NoteBridges and Classify
    // need them to match the mask.
    marks_ = LabelComponents(ink_, true);
    ground_ = LabelComponents(ink_, false, false);
    NoteBridges(before, notes);
}

// A sample added by the closing that now parts two stretches of ground was a
// gap in a line.
void TWorkingDrawing::NoteBridges(const TMask& before, std::vector<std::string>& notes) const
{
    // A ring with a small gap has one stretch of ground inside and out. Once the gap is closed,
    // the added patch touches two labels, and that is what is looked for. A patch that only rounds
    // off a corner touches one, and a filled pinhole none.
    TMask added(ink_.width(), ink_.height());
    for (size_t i = 0; i < added.size(); ++i)
        added[i] = (ink_[i] && !before[i]) ? 1 : 0;
    const TComponents bridges = LabelComponents(added, true);
    for (size_t b = 0; b < bridges.parts.size(); ++b) {
        const TComponent& part = bridges.parts[b];
        int32_t first = -1;
        bool parts = false;
        for (int32_t y = part.top; y <= part.bottom && !parts; ++y)
            for (int32_t x = part.left; x <= part.right && !parts; ++x) {
                // The box of a patch may also hold samples of other patches.
                if (bridges.labels.at(x, y) != int32_t(b))
                    continue;
                const int32_t near[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
                for (const auto& n : near) {
                    if (!ground_.labels.contains(n[0], n[1]))
                        continue;
                    const int32_t g = ground_.labels.at(n[0], n[1]);
                    // A negative label is ink, which says nothing about the ground.
                    if (g < 0)
                        continue;
                    if (first < 0)
                        first = g;
                    else if (g != first)
                        parts = true;
                }
            }
        if (parts) {
            const TOutlinePoint at = PicturePoint(part.middleX(), part.middleY());
            notes.push_back(Format(Tr("closed a small gap in the line at (%d, %d)"), Round(at.x), Round(at.y)));
        }
    }
}

void TWorkingDrawing::Classify()
{
    // Ground that touches the border keeps -1, which is how the open ground is told apart later.
    holeOwner_.assign(ground_.parts.size(), -1);
    for (size_t g = 0; g < ground_.parts.size(); ++g) {
        const TComponent& part = ground_.parts[g];
        // The sample above a hole's first one is ink of the mark round it.
        if (!part.touchesBorder && part.firstY > 0)
            holeOwner_[g] = marks_.labels.at(part.firstX, part.firstY - 1);
    }
    // Started afresh because the areas of all holes of a mark are added up below. Only ground
    // counts; marks lying inside a hole are not part of the sum.
    kinds_.assign(marks_.parts.size(), TMark{});
    for (size_t g = 0; g < ground_.parts.size(); ++g)
        if (holeOwner_[g] >= 0)
            kinds_[size_t(holeOwner_[g])].enclosed += ground_.parts[g].area;
    std::vector<int64_t> edge(marks_.parts.size(), 0);
    for (int32_t y = 0; y < ink_.height(); ++y)
        for (int32_t x = 0; x < ink_.width(); ++x) {
            const int32_t label = marks_.labels.at(x, y);
            if (label < 0)
                continue;
            // The border tests come first, so that the neighbours are read only where they exist.
            const bool onEdge = x == 0 || y == 0 || x + 1 == ink_.width() || y + 1 == ink_.height() ||
                                !ink_.at(x + 1, y) || !ink_.at(x - 1, y) || !ink_.at(x, y + 1) || !ink_.at(x, y - 1);
            edge[size_t(label)] += onEdge ? 1 : 0;
        }
    for (size_t m = 0; m < marks_.parts.size(); ++m) {
        const TComponent& part = marks_.parts[m];
        TMark& mark = kinds_[m];
        if (part.firstX > 0) {
            // The sample left of the mark's first one is ground outside the mark, so its label
            // tells where the mark lies. A mark starting in the first column keeps -1.
            const int32_t g = ground_.labels.at(part.firstX - 1, part.firstY);
            mark.hole = (g >= 0 && holeOwner_[size_t(g)] >= 0) ? g : -1;
        }
        // A stroke of length L and width W has area L × W and about 2 × L edge samples, so twice
        // the area over the edge gives the width. A bar of 200 by 10 has area 2000 and 416 edge
        // samples, which gives 9.6.
        const double width = 2.0 * double(part.area) / double(std::max<int64_t>(1, edge[m]));
        const bool thin = width <= kLineWidth;
        // A closed line encloses at least half its own area and an open one less than a fifth, so
        // a small loop in an open line does not close it. A thin mark of area 2000 is closed from
        // 1000 enclosed samples and open below 400. Between the two, or when a thin mark that
        // encloses little is shorter than 24 samples, it is a region.
        if (thin && 2 * mark.enclosed >= part.area)
            mark.kind = TMarkKind::kClosedLine;
        else if (thin && mark.enclosed * 10 < part.area * 2 && part.longerSide() >= 3 * kSpeckSide)
            mark.kind = TMarkKind::kOpenLine;
        else
            mark.kind = TMarkKind::kRegion;
    }
}

int32_t TWorkingDrawing::MainMark() const
{
    int32_t best = -1;
    int64_t bestBox = -1;
    for (size_t m = 0; m < marks_.parts.size(); ++m) {
        const TComponent& part = marks_.parts[m];
        const int64_t box = int64_t(part.boxWidth()) * part.boxHeight();
        // Marks inside a hole cannot be the main one. The box is compared because an outline has
        // little ink for its size. The first mark wins a tie, and -1 is left when there is no
        // mark.
        if (kinds_[m].hole < 0 && box > bestBox) {
            best = int32_t(m);
            bestBox = box;
        }
    }
    return best;
}

TStatus TWorkingDrawing::RefuseOpenLine(int32_t label) const
{
    const TLineEnds ends = FindLineEnds(marks_, label);
    // Both ends are turned into picture pixels before the distance is taken, so the gap is told in
    // the units the user sees.
    const TOutlinePoint a = PicturePoint(ends.x0, ends.y0);
    const TOutlinePoint b = PicturePoint(ends.x1, ends.y1);
    return TStatus::Failure("the line is not closed",
                            Format(Tr("the line is not closed: there is a gap of about %d pixels between (%d, %d) "
                                      "and (%d, %d). Close the line there and try again."),
                                   Round(std::hypot(a.x - b.x, a.y - b.y)), Round(a.x), Round(a.y), Round(b.x),
                                   Round(b.y)));
}

// The pattern must take two whole numbers, the x and y of the middle. The size is scaled from
// working samples to picture pixels.
TLeftOutPiece TWorkingDrawing::LeftOut(const TComponent& part, const char* pattern) const
{
    TLeftOutPiece piece;
    piece.middle = PicturePoint(0.5 * (part.left + part.right), 0.5 * (part.top + part.bottom));
    piece.width = part.boxWidth() * placement_.step;
    piece.height = part.boxHeight() * placement_.step;
    piece.description = Format(pattern, Round(piece.middle.x), Round(piece.middle.y));
    return piece;
}

void TWorkingDrawing::Paint(TField& field, const TFieldPatch& patch, bool asHole) const
{
    for (int32_t y = 0; y < patch.field.height(); ++y)
        for (int32_t x = 0; x < patch.field.width(); ++x) {
            float& v = field.at(patch.left + x, patch.top + y);
            const float p = patch.field.at(x, y);
            // The larger value wins when painting, so patches that overlap do not wipe each other
            // out. A hole takes the smaller value with the patch turned round: 0.8 in the patch
            // leaves at most 0.2 in the field.
            v = asHole ? std::min(v, 1.0f - p) : std::max(v, p);
        }
}

TField TWorkingDrawing::RegionField(std::vector<TLeftOutPiece>& leftOut, bool& lineDrawing) const
{
    TField field(ink_.width(), ink_.height(), 0.0f);
    const int32_t main = MainMark();
    lineDrawing = main >= 0 && kinds_[size_t(main)].kind == TMarkKind::kClosedLine;
    // Marks in the open are painted before those in holes. The other way round, painting an
    // outline would fill the holes cut into it.
    for (size_t m = 0; m < marks_.parts.size(); ++m) {
        const TMark& mark = kinds_[m];
        if (mark.hole >= 0)
            continue;
        // An open line has no inside to paint, so it is reported instead.
        if (mark.kind == TMarkKind::kOpenLine) {
            leftOut.push_back(LeftOut(marks_.parts[m], Tr("a line that is not closed, at (%d, %d)")));
            continue;
        }
        const int32_t label = int32_t(m);
        Paint(field, mark.kind == TMarkKind::kClosedLine ? StrokeMiddleField(marks_, label)
                                                         : FilledPartField(marks_, label),
              false);
    }
    // Inside a closed line, closed lines and dark regions make holes; inside
    // a dark region's hole, marks are islands that the finder leaves out.
    for (size_t m = 0; m < marks_.parts.size(); ++m) {
        const TMark& mark = kinds_[m];
        if (mark.hole < 0)
            continue;
        // Classify sets a hole only when that ground has an owner, so this index is valid.
        const int32_t owner = holeOwner_[size_t(mark.hole)];
        // Only an outline that itself lies in the open can be cut; marks nested deeper are not
        // painted.
        const bool inLine = kinds_[size_t(owner)].kind == TMarkKind::kClosedLine && kinds_[size_t(owner)].hole < 0;
        // Three things can happen here: an open line inside an outline is reported, a mark in the
        // hole of a dark region is painted as an island, and one nested deeper is skipped.
        if (!inLine || mark.kind == TMarkKind::kOpenLine) {
            if (inLine)
                leftOut.push_back(LeftOut(marks_.parts[m], Tr("a mark inside the outline at (%d, %d)")));
            else if (kinds_[size_t(owner)].hole < 0)
                Paint(field, FilledPartField(marks_, int32_t(m)), false);
            continue;
        }
        const int32_t label = int32_t(m);
        // What gets here lies directly inside an outline, and is cut out of it.
        Paint(field, mark.kind == TMarkKind::kClosedLine ? StrokeMiddleField(marks_, label)
                                                         : FilledPartField(marks_, label),
              true);
    }
    return field;
}

}  // namespace

TScanCleaning CleanScan(const TPixels32View& picture)
{
    TScanCleaning result;
    if (picture.empty()) {
        result.status = TStatus::Failure("empty picture", Tr("the picture is empty."));
        return result;
    }
    TAnalysis analysis;
    result.status = Analyse(picture, analysis);
    if (!result.status)
        return result;
    // Checked before the second sampling, since the answer is already known. Only the first two
    // dots are named.
    if (analysis.dots.size() > 1) {
        const TRedDot& a = analysis.dots[0];
        const TRedDot& b = analysis.dots[1];
        result.status = TStatus::Failure(
            "several red dots",
            Format(Tr("there are red dots at (%d, %d) and at (%d, %d): keep only the one that marks the centre."),
                   Round(analysis.placement.pictureX(a.x)), Round(analysis.placement.pictureY(a.y)),
                   Round(analysis.placement.pictureX(b.x)), Round(analysis.placement.pictureY(b.y))));
        return result;
    }
    int32_t w = 0, h = 0;
    result.placement = WorkingPlacement(analysis, w, h);
    const TSampledPicture sampled = SamplePicture(picture, result.placement, w, h);
    TPlacement toAnalysis;  // working sample to the analysis plane the paper was fitted on
    // A working sample goes to the picture and then to the analysis grid, whose origin is 0, so
    // dividing by its step is enough. With origin 38, step 1 and an analysis step of 4, sample 2
    // is picture pixel 40 and analysis sample 10: 9.5 + 2 × 0.25.
    toAnalysis.step = result.placement.step / analysis.placement.step;
    toAnalysis.originX = result.placement.originX / analysis.placement.step;
    toAnalysis.originY = result.placement.originY / analysis.placement.step;
    TField darkness = DarknessOver(sampled, *analysis.paper, toAnalysis);
    if (!analysis.dots.empty()) {
        const TRedDot& dot = analysis.dots[0];
        // The dot was found on the analysis grid and goes through picture pixels to the working
        // grid. Its radius is scaled by the ratio of the steps: 5 samples at step 4 are 20 at step
        // 1.
        const double px = analysis.placement.pictureX(dot.x);
        const double py = analysis.placement.pictureY(dot.y);
        result.dot = TOutlinePoint{px, py};
        PaintOutDot(darkness, sampled, result.placement.gridX(px), result.placement.gridY(py),
                    dot.radius * analysis.placement.step / result.placement.step);
    }
    // Made after the dot is painted out, so that the dot does not become a mark. The coarse
    // threshold still fits because darkness is measured relative to the paper on both grids.
    TMask ink(w, h);
    for (size_t i = 0; i < ink.size(); ++i)
        ink[i] = darkness[i] > analysis.threshold ? 1 : 0;
    TWorkingDrawing drawing(std::move(ink), result.placement);
    drawing.Clean(result.notes);
    drawing.Classify();
    const int32_t main = drawing.MainMark();
    // The cleaning can drop all the marks, although the coarse look found some.
    if (main < 0) {
        result.status = Blank();
        return result;
    }
    // Only an open main line is refused; smaller open lines are reported as left out by
    // RegionField.
    if (drawing.IsOpenLine(main)) {
        result.status = drawing.RefuseOpenLine(main);
        return result;
    }
    result.inside = drawing.RegionField(result.leftOut, result.lineDrawing);
    if (result.lineDrawing)
        result.notes.push_back(Tr("took the region inside the line, up to the middle of its stroke"));
    return result;
}
