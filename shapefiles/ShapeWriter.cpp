#include "ShapeWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "imaging/ReplacingFile.h"
#include "LittleEndian.h"
#include "ShapeHoles.h"
#include "ShapeLayout.h"

namespace {

using TPoint = TShapeContent::TPoint;

// Steps are chosen within this many units so a correction of a few units
// for the decoded running value still fits in 16 bits.
constexpr double kMaxPlannedStepUnits = 32000.0;
constexpr char kHeaderTag[] = "Plivet shape";

// Beyond this a 32-bit float cannot come near 1/10000 anyway; the bound
// keeps every conversion to float well defined.
constexpr double kMaxAssistCoordinate = 1e7;

bool IsFinite(const TPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

std::string PointLabel(size_t ring, size_t point)
{
    return "assist polyline " + std::to_string(ring + 1) + " point " + std::to_string(point + 1);
}

// The 16-bit step that brings the decoded running value nearest the target.
int16_t BestStep(float running, double target, float& decoded)
{
    const double ideal = std::round((target - double(running)) * double(kAssistStepUnitsPerOne));
    const double centre = std::clamp(ideal, -32768.0, 32767.0);
    int16_t best = int16_t(centre);
    double bestError = std::numeric_limits<double>::infinity();
    for (int delta = -2; delta <= 2; ++delta) {
        const double candidate = centre + delta;
        if (candidate < -32768.0 || candidate > 32767.0)
            continue;
        const float value = DecodeStep(running, int16_t(candidate));
        const double error = std::fabs(double(value) - target);
        if (error < bestError) {
            bestError = error;
            best = int16_t(candidate);
            decoded = value;
        }
    }
    return best;
}

struct TRingEncoder {
    std::vector<int16_t> steps;  // dx, dy pairs
    float x = 0.0f;              // decoded running point
    float y = 0.0f;

    bool Append(const TPoint& target)
    {
        float nx = x;
        float ny = y;
        steps.push_back(BestStep(x, target.x, nx));
        steps.push_back(BestStep(y, target.y, ny));
        x = nx;
        y = ny;
        return std::fabs(double(x) - target.x) <= kAssistTolerance && std::fabs(double(y) - target.y) <= kAssistTolerance;
    }
};

// How many stored points the edge from `from` to `to` becomes: one step of at
// most kMaxPlannedStepUnits each. The first point of a ring is one point.
// Bounded coordinates keep this well within 64 bits.
double PiecesBetween(const TPoint& from, const TPoint& to, bool first)
{
    if (first)
        return 1.0;
    const double spanUnits =
        std::max(std::fabs(to.x - from.x), std::fabs(to.y - from.y)) * double(kAssistStepUnitsPerOne) + 2.0;
    return std::ceil(spanUnits / kMaxPlannedStepUnits);
}

TStatus TooLargeForAShapeFile()
{
    return TStatus::Failure("the shape needs more than the " + std::to_string(kMaxShapeFileBytes) +
                             " bytes a shape file may hold");
}

TStatus EncodeRing(const std::vector<TPoint>& ring, size_t index, std::vector<uint8_t>& out)
{
    for (size_t i = 0; i < ring.size(); ++i) {
        if (!IsFinite(ring[i]))
            return TStatus::Failure(PointLabel(index, i) + " is not a finite number");
        if (std::fabs(ring[i].x) > kMaxAssistCoordinate || std::fabs(ring[i].y) > kMaxAssistCoordinate)
            return TStatus::Failure(PointLabel(index, i) + " cannot be stored within 1/10000 (coordinates too large)");
    }
    // Inserted points can make a small input large: refuse, before encoding,
    // a ring that would take the file past what the readers accept.
    double plannedPoints = 0;
    for (size_t i = 0; i < ring.size(); ++i)
        plannedPoints += PiecesBetween(i == 0 ? ring[i] : ring[i - 1], ring[i], i == 0);
    if (double(out.size()) + double(kAssistPolylineHeadBytes) + plannedPoints * double(kAssistStepBytes) >
        double(kMaxShapeFileBytes))
        return TooLargeForAShapeFile();

    TRingEncoder encoder;
    if (!ring.empty()) {
        // The first step is applied to the base: store the point as the base
        // and a zero step.
        encoder.x = static_cast<float>(ring[0].x);
        encoder.y = static_cast<float>(ring[0].y);
    }
    const float baseX = encoder.x;
    const float baseY = encoder.y;
    for (size_t i = 0; i < ring.size(); ++i) {
        const TPoint& to = ring[i];
        const TPoint& from = i == 0 ? to : ring[i - 1];
        const double pieces = PiecesBetween(from, to, i == 0);
        for (int64_t j = 1; j <= int64_t(pieces); ++j) {
            const double f = double(j) / pieces;
            const TPoint target = j == int64_t(pieces) ? to : TPoint{from.x + (to.x - from.x) * f,
                                                                     from.y + (to.y - from.y) * f};
            if (!encoder.Append(target))
                return TStatus::Failure(PointLabel(index, i) +
                                         " cannot be stored within 1/10000 (coordinates too large)");
            if (encoder.steps.size() / 2 > size_t(std::numeric_limits<int32_t>::max()))
                return TStatus::Failure("assist polyline " + std::to_string(index + 1) + " has too many points");
        }
    }
    AppendI32(out, int32_t(encoder.steps.size() / 2));
    AppendF32(out, baseX);
    AppendF32(out, baseY);
    for (int16_t step : encoder.steps)
        AppendI16(out, step);
    return TStatus::Success();
}

void AppendRecord(std::vector<uint8_t>& out, double x, double y)
{
    AppendF64(out, x);
    AppendF64(out, y);
}

}  // namespace

TStatus EncodeShape(const TShapeContent& content, std::vector<uint8_t>& bytes)
{
    constexpr auto kMaxCount = size_t(std::numeric_limits<int32_t>::max());
    if (content.outline.size() > kMaxCount - 1)
        return TStatus::Failure("too many outline points");
    if (content.assist.size() > kMaxCount)
        return TStatus::Failure("too many assist polylines");
    if (!std::isfinite(content.centreX) || !std::isfinite(content.centreY))
        return TStatus::Failure("the centre is not a finite number");
    for (size_t i = 0; i < content.outline.size(); ++i) {
        if (!IsFinite(content.outline[i]))
            return TStatus::Failure("outline point " + std::to_string(i + 1) + " is not a finite number");
    }

    if (OutlineSectionEnd(int32_t(content.outline.size())) > kMaxShapeFileBytes)
        return TooLargeForAShapeFile();
    std::vector<uint8_t> out;
    out.reserve(OutlineSectionEnd(int32_t(content.outline.size())));
    out.insert(out.end(), std::begin(kHeaderTag), std::end(kHeaderTag));
    out.resize(kShapeCountNOffset, 0);
    AppendI32(out, int32_t(content.outline.size()));
    AppendI32(out, int32_t(content.assist.size()));
    AppendU32(out, 0);
    AppendRecord(out, content.centreX, content.centreY);
    for (const TPoint& p : content.outline)
        AppendRecord(out, p.x, p.y);
    TShapeKeyCursor cursor;
    cursor.Scramble(out);

    for (size_t i = 0; i < content.assist.size(); ++i) {
        TStatus status = EncodeRing(content.assist[i], i, out);
        if (!status)
            return status;
    }
    TStatus status = AppendShapeHoles(out, content.holes);
    if (!status)
        return status;
    bytes = std::move(out);
    return TStatus::Success();
}

TStatus WriteShapeFile(const std::filesystem::path& path, const TShapeContent& content)
{
    std::vector<uint8_t> bytes;
    TStatus status = EncodeShape(content, bytes);
    if (!status)
        return status;
    return ReplaceFile(path, bytes);
}
