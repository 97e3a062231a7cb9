// plivet_spread: how evenly a shape spreads a picture, next to a reference
// map of the same outline made another way (ReferenceMap.h).
//
//   plivet_spread shape SHAPE.wshp [--heat OUT.png]
//       the spread scores of a compiled shape, as the engine warps through
//       its spokes at 1000 pixels; --heat paints them over the shape
//   plivet_spread reference OUTLINE.wpoly [--by-length] [--pin-centre] [--heat OUT.png]
//                                         [--picture IN.bmp --warp OUT.png]
//       the same for the reference map of the outline; --warp writes the
//       picture warped by it (as `plivet deform` would at the picture's
//       size, horizontal, angle 0); --by-length lays the picture's radius
//       along the map's rays by length, as the engine does along spokes;
//       --pin-centre holds the centre at the disc's middle in the solve
//
// A heat picture is 1200 by 600: on the left the area of each cell of the
// picture's polar grid (blue squeezed, red enlarged, white even; full
// colour at 16 times), on the right its aspect (white square, black a
// sliver of aspect 16 or more).
#include "ReferenceMap.h"

#include "authoring/OutlinePreparation.h"
#include "authoring/SpreadScores.h"
#include "engine/DeformEngine.h"
#include "engine/Spokes.h"
#include "imaging/BmpReader.h"
#include "imaging/PngCodec.h"
#include "imaging/ReplacingFile.h"
#include "imaging/RegularFile.h"
#include "shapefiles/AssistReader.h"
#include "shapefiles/OutlineReader.h"
#include "shapefiles/WpolyReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 600;         // design units, and pixels of a heat panel
constexpr int kCheckPicture = 1000;  // the picture size the compiler's checks use

struct TRgb {
    double r, g, b;
};

TBgra32 Pixel(TRgb c)
{
    auto byte = [](double v) { return uint8_t(std::clamp(std::lround(v * 255.0), 0L, 255L)); };
    return {byte(c.b), byte(c.g), byte(c.r), 255};
}

TRgb AreaColour(double log2)
{
    const double t = std::clamp(std::abs(log2) / 4.0, 0.0, 1.0);
    return log2 < 0.0 ? TRgb{1.0 - t, 1.0 - 0.7 * t, 1.0} : TRgb{1.0, 1.0 - 0.8 * t, 1.0 - t};
}

TRgb AspectColour(double log2)
{
    const double v = 1.0 - std::clamp(log2 / 4.0, 0.0, 1.0);
    return {v, v, v};
}

// A picture in the raster convention (row 0 at the bottom), painted from
// the top as design space is.
struct TCanvas {
    int width, height;
    std::vector<TBgra32> pixels;
    TCanvas(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), TBgra32{255, 255, 255, 255}) {}
    TBgra32& At(int x, int yFromTop) { return pixels[size_t(height - 1 - yFromTop) * size_t(width) + size_t(x)]; }
};

bool InTriangle(TVec2 p, TVec2 a, TVec2 b, TVec2 c)
{
    const double d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// Fills every cell's quadrilateral (design units) at `offsetX`.
void PaintCells(const std::vector<TSpreadCell>& cells, bool aspect, int offsetX, TCanvas& canvas)
{
    for (const TSpreadCell& cell : cells) {
        const TVec2* q = cell.corners;
        double x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
        for (int k = 1; k < 4; ++k) {
            x0 = std::min(x0, q[k].x), x1 = std::max(x1, q[k].x);
            y0 = std::min(y0, q[k].y), y1 = std::max(y1, q[k].y);
        }
        const TBgra32 colour = Pixel(aspect ? AspectColour(cell.aspectLog2) : AreaColour(cell.areaLog2));
        for (int y = std::max(0, int(std::floor(y0))); y <= std::min(kSide - 1, int(std::ceil(y1))); ++y) {
            for (int x = std::max(0, int(std::floor(x0))); x <= std::min(kSide - 1, int(std::ceil(x1))); ++x) {
                const TVec2 p{x + 0.5, y + 0.5};
                if (InTriangle(p, q[0], q[1], q[2]) || InTriangle(p, q[0], q[2], q[3]))
                    canvas.At(offsetX + x, y) = colour;
            }
        }
    }
}

TStatus WritePng(const TCanvas& canvas, const char* path)
{
    std::vector<uint8_t> png;
    if (TStatus s = EncodePng(canvas.pixels.data(), canvas.width, canvas.height, png); !s)
        return s;
    return ReplaceFile(path, png);
}

TStatus WriteHeat(std::vector<TSpreadCell> cells, const char* path)
{
    TCanvas canvas(2 * kSide, kSide);
    PaintCells(cells, false, 0, canvas);
    PaintCells(cells, true, kSide, canvas);
    return WritePng(canvas, path);
}

void PrintScores(const TSpreadScores& s)
{
    std::printf("area ratio log2: p1 %.2f, p99 %.2f\n", s.areaLog2P01, s.areaLog2P99);
    std::printf("aspect log2 (thin slivers): p99 %.2f\n", s.aspectLog2P99);
    std::printf("picture squeezed 4 times or more: %.1f%%, enlarged 4 times or more: %.1f%%, "
                "in slivers of aspect 4 or more: %.1f%%\n",
                100.0 * s.squeezedShare, 100.0 * s.stretchedShare, 100.0 * s.sliverShare);
}

// Options after the positional argument, as name -> value (empty for the
// flags that take none).
std::map<std::string, std::string> Options(int argc, char** argv, int from)
{
    std::map<std::string, std::string> options;
    for (int i = from; i < argc; ++i) {
        const std::string name = argv[i];
        const bool flag = name == "--by-length" || name == "--pin-centre";
        options[name] = flag || i + 1 >= argc ? "" : argv[++i];
    }
    return options;
}

int Fail(const std::string& what)
{
    std::fprintf(stderr, "plivet_spread: %s\n", what.c_str());
    return 1;
}

int RunShape(const char* path, const std::map<std::string, std::string>& options)
{
    std::vector<uint8_t> bytes;
    TShapeEntry entry;
    TDeformEngine engine;
    TStatus status = ReadRegularFile(path, uint64_t{64} << 20, bytes);
    if (status)
        status = ReadShapeOutline(bytes, entry);
    if (status)
        status = ReadAssistPolylines(bytes, engine.assistPolylines);
    if (!status)
        return Fail(std::string(path) + ": " + status.detail);
    TSpokeSet& set = engine.fullSet;
    engine.ScaleAssistPolylines(set, kCheckPicture);
    if (!BuildSpokes(set.scaledAssist, set.spokes) || set.spokes.empty())
        return Fail(std::string(path) + ": the engine builds no spokes");
    // Spokes are in pixels from the centre: design units for the cells.
    const double designPerPx = double(kSide) / kCheckPicture;
    const TWarpLookup spokes = SpokeWarp(set.spokes);
    const TVec2 centre{entry.centreX, entry.centreY};
    TPolygon outline;
    for (const TPointF& p : entry.outline)
        outline.push_back({p.x, p.y});
    const std::vector<TSpreadCell> cells = SpreadCells(
        [&](double theta, double f, TVec2& point) {
            if (!spokes(theta, f, point))
                return false;
            point = centre + point * designPerPx;
            return true;
        },
        std::abs(SignedArea(outline)));
    PrintScores(ScoreSpread(cells));
    if (options.count("--heat"))
        if (const TStatus s = WriteHeat(cells, options.at("--heat").c_str()); !s)
            return Fail(s.detail);
    return 0;
}

// The picture warped by the reference: every output pixel inside the
// outline shows the picture point the engine's disc stretch (horizontal)
// puts at the map's disc point; nearest pixel.
TStatus WriteWarp(const TReferenceMap& map, const char* picturePath, const char* outPath)
{
    TBmpHeader header;
    TPixelBlock picture;
    if (TStatus s = ReadBmpFile(picturePath, {1, 20000}, header, picture); !s)
        return s;
    const int w = picture.width(), h = picture.height();
    const double scale = double(std::max(w, h)) / kSide;  // design units to output pixels
    const double radius = 0.5 * std::max(w, h);
    TCanvas out(w, h);
    for (TBgra32& p : out.pixels)
        p = {255, 255, 255, 255};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double theta, f;
            if (!map.Unwarp({(x + 0.5) / scale, (y + 0.5) / scale}, theta, f))
                continue;
            const double i = radius * f * std::cos(theta), v = radius * f * std::sin(theta);
            const double chord = std::sqrt(std::max(radius * radius - v * v, 1e-12));
            double sx = 0.5 * w + radius / chord * i, sy = 0.5 * h + v;
            if (w > h)
                sy = 0.5 * h + v * h / w;
            else if (h > w)
                sx = 0.5 * w + radius / chord * i * w / h;
            const int px = std::clamp(int(sx), 0, w - 1), py = std::clamp(int(sy), 0, h - 1);
            out.At(x, y) = picture.row(py)[px];
        }
    }
    return WritePng(out, outPath);
}

// The warp along the same rays as `warp` with the picture's radius laid
// along each by length, as the engine lays it along its spokes.
TWarpLookup ByLength(const TWarpLookup& warp)
{
    constexpr int kSteps = 2000;
    auto rays = std::make_shared<std::map<double, std::pair<TPolygon, std::vector<double>>>>();
    return [warp, rays](double theta, double f, TVec2& point) {
        auto& [ray, run] = (*rays)[theta];
        if (ray.empty()) {
            for (int i = 0; i <= kSteps; ++i) {
                TVec2 p;
                if (!warp(theta, 1.0 - double(i) / kSteps, p))
                    return false;
                run.push_back(ray.empty() ? 0.0 : run.back() + Distance(p, ray.back()));
                ray.push_back(p);
            }
        }
        const double at = (1.0 - f) * run.back();
        const size_t k = std::clamp<size_t>(size_t(std::upper_bound(run.begin(), run.end(), at) - run.begin()), 1, kSteps);
        const double span = run[k] - run[k - 1];
        point = ray[k - 1] + (ray[k] - ray[k - 1]) * (span > 0.0 ? (at - run[k - 1]) / span : 0.0);
        return true;
    };
}

int RunReference(const char* path, const std::map<std::string, std::string>& options)
{
    TWpoly wpoly;
    TPreparedOutline prepared;
    TPolygon raw;
    TStatus status = ReadWpolyFile(path, wpoly);
    for (const TWpolyPoint& p : wpoly.outline)
        raw.push_back({p.x, p.y});
    if (status)
        status = PrepareOutline({wpoly.centre.x, wpoly.centre.y}, raw, prepared);
    TReferenceMap map;
    TReferenceOptions mapOptions;
    mapOptions.pinCentre = options.count("--pin-centre") > 0;
    if (status)
        status = map.Build(prepared.outline, prepared.centre, mapOptions);
    if (!status)
        return Fail(std::string(path) + ": " + status.detail);
    TWarpLookup warp = [&](double theta, double f, TVec2& point) { return map.Warp(theta, f, point); };
    if (options.count("--by-length"))
        warp = ByLength(warp);
    const std::vector<TSpreadCell> cells = SpreadCells(warp, std::abs(SignedArea(prepared.outline)));
    PrintScores(ScoreSpread(cells));
    if (options.count("--heat"))
        if (const TStatus s = WriteHeat(cells, options.at("--heat").c_str()); !s)
            return Fail(s.detail);
    if (options.count("--warp") && options.count("--picture"))
        if (const TStatus s = WriteWarp(map, options.at("--picture").c_str(), options.at("--warp").c_str()); !s)
            return Fail(s.detail);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "shape") == 0)
        return RunShape(argv[2], Options(argc, argv, 3));
    if (argc >= 3 && std::strcmp(argv[1], "reference") == 0)
        return RunReference(argv[2], Options(argc, argv, 3));
    std::fputs("usage: plivet_spread shape SHAPE.wshp [--heat OUT.png]\n"
               "       plivet_spread reference OUTLINE.wpoly [--by-length] [--pin-centre] [--heat OUT.png]\n"
               "                                         [--picture IN.bmp --warp OUT.png]\n",
               stderr);
    return 2;
}
