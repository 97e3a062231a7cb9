/*
 * Turns a picture, an SVG file or a text into a field that is 0.5 or more inside the region, and
 * hands it to TakeLargestPiece, which traces it and fills the contours, notes and left out pieces
 * of a TFoundRegion. FindShapeRegion chooses the route, and a route that fails returns early with
 * the status set. Transparent pictures and SVG files are looked at twice: coarsely to find the box
 * of what is opaque, then on a working grid laid over that box. Contours are traced in grid
 * samples, and the placement passed along with the field turns them into input units at the end.
 */
#include "ShapeRegionFinder.h"

#include "MaskComponents.h"
#include "RegionPieces.h"
#include "ScanCleaner.h"
#include "SvgRaster.h"
#include "TextCoverage.h"
#include "WorkingGrid.h"
#include "imaging/PictureCodec.h"
#include "imaging/PictureDoc.h"
#include "imaging/RegularFile.h"
#include "imaging/Translate.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Pieces and holes smaller than this (working samples) are specks.
constexpr double kSpeckArea = 64.0;
// The longer side of the coarse look at a picture's alpha or an SVG file.
constexpr int32_t kAnalysisSide = 1200;
// An SVG file is drawn for showing at its own size, brought within these.
constexpr double kSmallestSvgSide = 256.0;
constexpr double kLargestSvgSide = 2048.0;

int Round(double v) { return int(std::lround(v)); }

TStatus NothingOpaque()
{
    return TStatus::Failure("nothing opaque",
                            Tr("the picture is transparent all over: there is nothing to take a shape from."));
}

// Works in place, so a contour must pass through it only once; areas taken afterwards are in input
// units squared, no longer in samples.
void ToInput(TContour& contour, const TPlacement& placement)
{
    for (TOutlinePoint& p : contour)
        p = {placement.pictureX(p.x), placement.pictureY(p.y)};
}

// The box (outer edges, input pixels) of the samples of `alpha` at least
// half opaque, leaving out specks; false when there are none.
bool OpaqueBox(const TField& alpha, const TPlacement& placement, double box[4])
{
    TMask opaque(alpha.width(), alpha.height());
    // With 8-bit alpha scaled by AlphaOf, 128 (0.502) is opaque and 127 (0.498) is not, the same
    // border HasTransparency uses.
    for (size_t i = 0; i < alpha.size(); ++i)
        opaque[i] = alpha[i] >= 0.5f ? 1 : 0;
    const TComponents parts = LabelComponents(opaque, true);
    // The limit grows with the grid: 6 samples on a longer side of 1200, and never under 2, so a
    // lone stray pixel cannot stretch the box.
    const int32_t speck = std::max(2, std::max(alpha.width(), alpha.height()) / 200);
    bool any = false;
    int32_t l = 0, t = 0, r = 0, b = 0;
    for (const TComponent& part : parts.parts) {
        if (part.longerSide() < speck)
            continue;
        l = any ? std::min(l, part.left) : part.left;
        t = any ? std::min(t, part.top) : part.top;
        r = any ? std::max(r, part.right) : part.right;
        b = any ? std::max(b, part.bottom) : part.bottom;
        any = true;
    }
    // Samples stand at their centres, so the box goes half a step further out: with origin 0 and
    // step 2, samples 10 to 19 lie at 20 to 38 and the box runs from 19 to 39.
    const double half = 0.5 * placement.step;
    box[0] = placement.pictureX(l) - half;
    box[1] = placement.pictureY(t) - half;
    box[2] = placement.pictureX(r) + half;
    box[3] = placement.pictureY(b) + half;
    return any;
}

// Alpha from 0 to 1 of a picture sampled on a grid.
TField AlphaOf(const TSampledPicture& sampled)
{
    TField alpha = sampled.alpha;
    for (size_t i = 0; i < alpha.size(); ++i)
        alpha[i] /= 255.0f;
    return alpha;
}

// At least one pixel in a hundred must be less than half opaque, so a few clear pixels do not turn
// a scan into a cut-out: 100 x 100 pixels need 100 clear ones. An empty picture would pass as
// transparent (0 >= 0), so the caller rules it out first.
bool HasTransparency(const TPixelBlock& picture)
{
    size_t clear = 0;
    const TBgra32* p = picture.data();
    for (size_t i = 0; i < picture.pixelCount(); ++i)
        clear += p[i].a < 128 ? 1 : 0;
    return clear * 100 >= picture.pixelCount();
}

// The step never goes below 1, so small pictures are not enlarged. A picture of 3000 x 1500 gets
// step 2.5 and a grid of 1200 x 600; rounding up keeps a last, partly covered row or column.
TPlacement AnalysisPlacement(int32_t width, int32_t height, int32_t& w, int32_t& h)
{
    const double step = std::max(1.0, double(std::max(width, height)) / kAnalysisSide);
    w = std::max(1, int32_t(std::ceil(width / step)));
    h = std::max(1, int32_t(std::ceil(height / step)));
    return {0.0, 0.0, step};
}

void FindInAlpha(TFoundRegion& found)
{
    const TPixels32View view = found.picture.view();
    int32_t aw = 0, ah = 0;
    const TPlacement coarse = AnalysisPlacement(view.width, view.height, aw, ah);
    double box[4];
    if (!OpaqueBox(AlphaOf(SamplePicture(view, coarse, aw, ah)), coarse, box)) {
        found.status = NothingOpaque();
        return;
    }
    int32_t w = 0, h = 0;
    // The picture is sampled afresh over the box alone, so a small shape in a large picture still
    // gets the detail of the whole working grid.
    const TPlacement working = WorkingPlacementFor(box[0], box[1], box[2], box[3], w, h);
    TakeLargestPiece(AlphaOf(SamplePicture(view, working, w, h)), working, found);
}

void FindInScan(TFoundRegion& found)
{
    TScanCleaning cleaned = CleanScan(found.picture.view());
    found.status = cleaned.status;
    // Notes and left out pieces are assigned before TakeLargestPiece runs, because it appends its
    // own to them. They are kept on a refusal too, as is the red dot.
    found.notes = std::move(cleaned.notes);
    found.leftOut = std::move(cleaned.leftOut);
    found.markedCentre = cleaned.dot;
    if (found.status)
        TakeLargestPiece(cleaned.inside, cleaned.placement, found);
}

// Expects a piece still in grid samples. The middle needs the full placement, but width and height
// only the step, since the origin cancels out in a difference.
TLeftOutPiece LeftOutPiece(const TRegionPiece& piece, const TPlacement& placement)
{
    const TContourBox box = BoxOf(piece.outer);
    TLeftOutPiece out;
    out.middle = {placement.pictureX(box.middle().x), placement.pictureY(box.middle().y)};
    out.width = (box.right - box.left) * placement.step;
    out.height = (box.bottom - box.top) * placement.step;
    out.description = Format(piece.inHole ? Tr("a piece inside a hole, at (%d, %d)") : Tr("a separate piece at (%d, %d)"),
                             Round(out.middle.x), Round(out.middle.y));
    return out;
}

}  // namespace

// Writes the status only when it fails; otherwise the caller's stays. Notes and left out pieces
// are added to what `found` already holds.
void TakeLargestPiece(const TField& field, const TPlacement& placement, TFoundRegion& found)
{
    std::vector<TRegionPiece> pieces = GroupRegionPieces(TraceFieldOutlines(field, 0.5f));
    // Takes the first piece that qualifies, which is the largest only as long as GroupRegionPieces
    // puts larger pieces first. A piece inside a hole is never chosen, but can still be reported
    // as left out.
    const auto main = std::find_if(pieces.begin(), pieces.end(),
                                   [](const TRegionPiece& p) { return !p.inHole && p.area >= kSpeckArea; });
    if (main == pieces.end()) {
        found.status = TStatus::Failure("no region", Tr("nothing was found to take a shape from: the region is "
                                                        "empty or only specks."));
        return;
    }
    int specks = 0;
    for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
        if (piece == main)
            continue;
        if (piece->area < kSpeckArea)
            ++specks;
        else
            found.leftOut.push_back(LeftOutPiece(*piece, placement));
    }
    if (specks > 0)
        found.notes.push_back(Format(TrN("dropped %d speck too small to be part of the shape",
                                         "dropped %d specks too small to be part of the shape", unsigned(specks)),
                                     specks));
    found.outer = std::move(main->outer);
    ToInput(found.outer, placement);
    int pinholes = 0;
    // The outer contour is already in input units, so its area is divided by the squared step to
    // get back to samples. The limit is 0.2% of that area but at least 64: an outline of 100000
    // samples drops holes under 200, one of 20000 (0.2% is 40) those under 64.
    const double smallestHole = std::max(kSpeckArea, 0.002 * ContourArea(found.outer) / (placement.step * placement.step));
    for (TContour& hole : main->holes) {
        // Holes wind the other way from the outer contour, so their area is negative and the sign
        // is turned. This is measured before ToInput, while the hole is still in samples like the
        // limit.
        if (-ContourArea(hole) < smallestHole) {
            ++pinholes;
            continue;
        }
        ToInput(hole, placement);
        found.holes.push_back(std::move(hole));
    }
    if (pinholes > 0)
        found.notes.push_back(Format(TrN("filled %d hole too small to keep", "filled %d holes too small to keep",
                                         unsigned(pinholes)),
                                     pinholes));
}

TFoundRegion FindRegionInPicture(TPixelBlock picture)
{
    TFoundRegion found;
    found.picture = std::move(picture);
    if (found.picture.empty()) {
        found.status = TStatus::Failure("empty picture", Tr("the picture is empty."));
        return found;
    }
    if (HasTransparency(found.picture))
        FindInAlpha(found);
    else
        FindInScan(found);
    return found;
}

TFoundRegion FindRegionInSvg(const uint8_t* data, size_t size)
{
    TFoundRegion found;
    TSvgDocument svg;
    found.status = svg.Read(data, size);
    if (!found.status)
        return found;
    const double longer = std::max(svg.width(), svg.height());
    // A file 100 units long is drawn at scale 2.56 and one of 4096 at 0.5; between the two limits
    // the scale stays 1.
    const double scale = longer < kSmallestSvgSide ? kSmallestSvgSide / longer
                         : longer > kLargestSvgSide ? kLargestSvgSide / longer
                                                    : 1.0;
    const int32_t pw = std::max(1, int32_t(std::ceil(svg.width() * scale)));
    const int32_t ph = std::max(1, int32_t(std::ceil(svg.height() * scale)));
    found.status = svg.DrawPicture(scale, 0.0, 0.0, pw, ph, found.picture);
    if (!found.status)
        return found;
    int32_t aw = 0, ah = 0;
    const TPlacement coarse = AnalysisPlacement(pw, ph, aw, ah);
    double box[4];
    if (!OpaqueBox(AlphaOf(SamplePicture(found.picture.view(), coarse, aw, ah)), coarse, box)) {
        found.status = TStatus::Failure("SVG paints nothing", Tr("the SVG file paints nothing: there is nothing to "
                                                                 "take a shape from."));
        return found;
    }
    int32_t w = 0, h = 0;
    const TPlacement working = WorkingPlacementFor(box[0], box[1], box[2], box[3], w, h);
    // Working sample i sits on picture pixel centre originX + i × step, which
    // is document point (that + 0.5) / scale, drawn at device i + 0.5.
    TField coverage;
    // The file is drawn again at working resolution, not sampled from the picture. With scale 2,
    // originX 9.5 and step 0.5, the drawing scale is 4 and the shift -19.5: sample 0 is document
    // point 10 / 2 = 5, drawn at 5 × 4 - 19.5 = 0.5. In file pixels it lies at 4.5, with samples
    // 0.25 apart.
    found.status = svg.DrawCoverage(scale / working.step, 0.5 - (0.5 + working.originX) / working.step,
                                    0.5 - (0.5 + working.originY) / working.step, w, h, coverage);
    // The outline comes back in the file's own units: picture pixel i is
    // document point (i + 0.5) / scale, the centre of the file's pixel
    // (i + 0.5) / scale - 0.5.
    const TPlacement inFileUnits{(working.originX + 0.5) / scale - 0.5, (working.originY + 0.5) / scale - 0.5,
                                 working.step / scale};
    // The contours are in file units but found.picture is in drawn pixels; this factor links the
    // two.
    found.pictureScale = scale;
    if (found.status)
        TakeLargestPiece(coverage, inFileUnits, found);
    return found;
}

TFoundRegion FindRegionInText(const std::string& text, const std::string& font)
{
    TFoundRegion found;
    TTextCoverage drawn;
    found.status = DrawTextCoverage(text, font, kWorkingSpan, kWorkingMargin, drawn);
    if (!found.status)
        return found;
    const TField& coverage = drawn.coverage;
    if (!found.picture.allocate(coverage.width(), coverage.height())) {
        found.status = TStatus::Failure(TFault::kNoMemory, "no memory", Tr("there is not enough memory."));
        return found;
    }
    // The picture is black with the coverage as its alpha. Its rows run the other way from the
    // field's: field row 0 goes to the picture's last row.
    for (int32_t y = 0; y < coverage.height(); ++y)
        for (int32_t x = 0; x < coverage.width(); ++x)
            found.picture.row(coverage.height() - 1 - y)[x] = {0, 0, 0, uint8_t(std::lround(255.0f * coverage.at(x, y)))};
    TakeLargestPiece(coverage, TPlacement{}, found);
    return found;
}

TFoundRegion FindShapeRegion(const TShapeSource& source)
{
    if (!source.text.empty())
        return FindRegionInText(source.text, source.font);
    std::vector<uint8_t> bytes;
    // The first 4096 bytes are enough to tell the kind of file. Only an SVG file is then read
    // whole, up to its size limit; if that second read fails, `read` carries the fault into the
    // refusal below.
    TStatus read = ReadRegularFileStart(source.file, 4096, bytes);
    if (read && LooksLikeSvg(bytes.data(), bytes.size())) {
        read = ReadRegularFile(source.file, kMaxSvgFileBytes, bytes);
        if (read)
            return FindRegionInSvg(bytes.data(), bytes.size());
    }
    if (!read) {
        TFoundRegion found;
        found.status = TStatus::Failure(read.fault, read.detail,
                                        Format(Tr("the file cannot be read (%s)."), read.detail.c_str()));
        return found;
    }
    bytes = {};
    TPictureDoc doc;
    const TStatus loaded = doc.LoadFile(source.file);
    // A message the loader has already worded is passed on as it is; only without one is a general
    // sentence built around the detail.
    if (!loaded) {
        TFoundRegion found;
        found.status = TStatus::Failure(loaded.fault, loaded.detail,
                                        loaded.message.empty()
                                            ? Format(Tr("the file cannot be read as a picture or SVG file (%s)."),
                                                     loaded.detail.c_str())
                                            : loaded.message);
        return found;
    }
    return FindRegionInPicture(std::move(doc.source));
}
