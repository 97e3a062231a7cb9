// The parallel mapper. Every output pixel shows the last sample written to
// it, and a sample's value depends only on where it reads the source. So:
//
// Pass 1 walks every sample, as cheap geometry only, and records for each
// output pixel the number of the last sample that writes it (samples are
// numbered in sweep order, so "last" is "largest"). Two workers take rays
// from the two ends of the sweep: the front worker's numbers are all smaller
// than the back worker's, so where both wrote, the back worker's wins. The
// front worker keeps its numbers in the output raster itself, beside a bit
// per pixel saying it wrote there (each such pixel is overwritten in pass 2,
// so nothing of the output is lost); the back worker keeps its own array.
//
// Pass 2 computes the bicubic value once per recorded pixel, from the
// sample's ray and position, on every core by bands of rows.
//
// This gives the reference loop's bytes: same float steps per sample, same
// spoke lookups (SpokeWalker.h) and the same bicubic sums (BicubicSample.h).
#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "BicubicSample.h"
#include "DeformEngine.h"
#include "FloatToInt.h"
#include "SpokeWalker.h"
#include "SweepPlan.h"

namespace {

constexpr int64_t kRaysPerClaim = 16;
// Below this many samples one thread does everything unless more are asked
// for: starting threads would cost more than they save (the 100-pixel preview).
constexpr int64_t kSamplesForThreads = int64_t(1) << 20;

// Rays handed out from both ends of the sweep until the two ends meet.
class TRayQueue {
public:
    explicit TRayQueue(int64_t rays) : back_(rays) {}

    bool ClaimFront(int64_t& first, int64_t& end)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (front_ >= back_)
            return false;
        first = front_;
        end = std::min(front_ + kRaysPerClaim, back_);
        front_ = end;
        return true;
    }

    bool ClaimBack(int64_t& first, int64_t& end)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (front_ >= back_)
            return false;
        end = back_;
        first = std::max(back_ - kRaysPerClaim, front_);
        back_ = first;
        return true;
    }

private:
    std::mutex mutex_;
    int64_t front_ = 0;
    int64_t back_;
};

// Where pass 1 keeps the last sample of each output pixel (0: none).
struct TSampleRecord {
    TBgra32* output = nullptr;        // the front worker's numbers
    std::vector<uint8_t> frontMarks;  // a bit per pixel the front worker numbered
    std::vector<uint32_t> back;       // the back worker's numbers; empty with one worker

    void RecordFront(ptrdiff_t pixel, uint32_t sample)
    {
        std::memcpy(static_cast<void*>(&output[pixel]), &sample, sizeof sample);
        frontMarks[size_t(pixel) >> 3] = uint8_t(frontMarks[size_t(pixel) >> 3] | (1u << (pixel & 7)));
    }

    // Rays come backwards, samples within a ray forwards.
    void RecordBack(ptrdiff_t pixel, uint32_t sample)
    {
        uint32_t& kept = back[size_t(pixel)];
        if (sample > kept)
            kept = sample;
    }

    uint32_t LastSample(ptrdiff_t pixel) const
    {
        if (!back.empty() && back[size_t(pixel)] != 0)
            return back[size_t(pixel)];
        if (!(frontMarks[size_t(pixel) >> 3] & (1u << (pixel & 7))))
            return 0;
        uint32_t sample;
        std::memcpy(&sample, static_cast<const void*>(&output[pixel]), sizeof sample);
        return sample;
    }
};

// The output pixel the reference would write for one sample, or -1.
inline ptrdiff_t DestinationPixel(const TSweepPlan& plan, bool hasCentre, TPointF at, float xo, float yo)
{
    float dstX = at.x;
    float dstY = at.y;
    if (hasCentre) {
        dstX = dstX + plan.centreX;
        dstY = dstY + plan.centreY;
    }
    if (plan.height < plan.width)
        dstY = dstY * plan.squeeze;
    else if (plan.width < plan.height)
        dstX = dstX * plan.squeeze;
    int32_t xd = TruncToInt32(dstX + 0.5f);
    int32_t yd = TruncToInt32(dstY + 0.5f);
    xd = std::min(xd, plan.width - 1);
    yd = std::min(yd, plan.height - 1);
    if (xd < 0 || yd < 0)
        return -1;
    if (TruncToInt32(plan.halfWidth + xo) < 0 || TruncToInt32(plan.halfHeight + yo) < 0)
        return -1;
    return ptrdiff_t(plan.height - 1 - yd) * plan.width + xd;
}

// Pass 1 for one ray: every written sample's pixel and number, in order,
// with runs on one pixel reported once (only the run's last sample counts).
template <class Record>
void RecordRay(const TSweepPlan& plan, bool hasCentre, int64_t ray, Record&& record)
{
    const TSweepRay& r = plan.rays[size_t(ray)];
    const float spokeLength = r.spoke->length;
    const auto samples = static_cast<int64_t>(plan.fraction.size());
    const auto firstNumber = static_cast<uint32_t>(ray * samples + 1);
    TSpokeWalker walker(*r.spoke);
    float xo = 0.0f;
    float yo = 0.0f;
    ptrdiff_t runPixel = -1;
    uint32_t runSample = 0;
    for (int64_t j = 0; j < samples; ++j) {
        TPointF at;
        if (!walker.PointAt(plan.remaining[size_t(j)] * spokeLength, at))
            continue;
        // A chord without width keeps the previous sample's (squeezed) offsets.
        StretchOffsets(plan, r.rim, plan.fraction[size_t(j)], xo, yo);
        SqueezeOffsets(plan, xo, yo);
        const ptrdiff_t pixel = DestinationPixel(plan, hasCentre, at, xo, yo);
        if (pixel < 0)
            continue;
        if (pixel != runPixel) {
            if (runPixel >= 0)
                record(runPixel, runSample);
            runPixel = pixel;
        }
        runSample = firstNumber + uint32_t(j);
    }
    if (runPixel >= 0)
        record(runPixel, runSample);
}

bool Cancelled(const TDeformProgress* progress)
{
    return progress && progress->cancel.load(std::memory_order_relaxed);
}

void CountRays(TDeformProgress* progress, int64_t rays)
{
    if (progress)
        progress->raysDone.fetch_add(rays, std::memory_order_relaxed);
}

// Pass 2 over raster rows [firstRow, endRow).
void ComputeRows(const TSweepPlan& plan, const TSampleRecord& record, const TSourceRaster& source,
                 TBicubicSampler sample, TBgra32* output, int32_t firstRow, int32_t endRow)
{
    const auto samples = static_cast<uint32_t>(plan.fraction.size());
    for (int32_t row = firstRow; row < endRow; ++row) {
        const ptrdiff_t rowStart = ptrdiff_t(row) * plan.width;
        for (ptrdiff_t pixel = rowStart; pixel < rowStart + plan.width; ++pixel) {
            const uint32_t number = record.LastSample(pixel);
            if (number == 0)
                continue;
            const uint32_t ray = (number - 1) / samples;
            const auto j = static_cast<int32_t>((number - 1) % samples);
            const TPointF offsets = SqueezedOffsets(plan, plan.rays[ray], j);
            TBgra32 value;
            // Pass 1 kept only samples that read inside the source.
            if (sample(source, plan.halfWidth + offsets.x, plan.halfHeight + offsets.y, value))
                output[pixel] = value;
        }
    }
}

int32_t ThreadsToUse(int32_t requested)
{
    if (requested > 0)
        return requested;
    return std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
}

}  // namespace

bool TDeformEngine::MapAllPixelsParallel(const std::vector<TPolyline>& spokes)
{
    if (bytesPerPixel != 4)
        return false;
    for (const TPolyline& spoke : spokes)
        if (!IsRegularSpoke(spoke))
            return false;

    const bool hasCentre = selected >= 0 && size_t(selected) < shapes.size();
    TSweepSettings settings{width, height, horizontal, angle, hasCentre, 0.0f, 0.0f};
    if (hasCentre) {
        settings.designCentreX = shapes[size_t(selected)].centreX;
        settings.designCentreY = shapes[size_t(selected)].centreY;
    }
    TSweepPlan plan;
    BuildSweepPlan(settings, spokes, plan);
    const auto rays = static_cast<int64_t>(plan.rays.size());
    const auto samplesPerRay = static_cast<int64_t>(plan.fraction.size());
    // Sample numbers must fit 32 bits (pictures up to about 26000 pixels a side).
    if (rays * samplesPerRay >= int64_t(std::numeric_limits<uint32_t>::max()))
        return false;

    const int64_t pixels = int64_t(width) * height;
    const bool threaded = mapThreads > 1 || rays * samplesPerRay >= kSamplesForThreads;
    int32_t threads = threaded ? ThreadsToUse(mapThreads) : 1;
    TSampleRecord record;
    record.output = output;
    try {
        record.frontMarks.assign(size_t((pixels + 7) / 8), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (threads > 1) {
        try {
            record.back.assign(size_t(pixels), 0);
        } catch (const std::bad_alloc&) {
            threads = 1;  // one worker needs no array of its own
        }
    }

    if (progress) {
        progress->raysDone.store(0, std::memory_order_relaxed);
        progress->raysTotal.store(rays, std::memory_order_relaxed);
    }

    // Pass 1.
    TRayQueue queue(rays);
    auto front = [&] {
        int64_t first, end;
        while (!Cancelled(progress) && queue.ClaimFront(first, end)) {
            for (int64_t ray = first; ray < end; ++ray)
                RecordRay(plan, hasCentre, ray, [&](ptrdiff_t p, uint32_t n) { record.RecordFront(p, n); });
            CountRays(progress, end - first);
        }
    };
    auto back = [&] {
        int64_t first, end;
        while (!Cancelled(progress) && queue.ClaimBack(first, end)) {
            for (int64_t ray = end - 1; ray >= first; --ray)
                RecordRay(plan, hasCentre, ray, [&](ptrdiff_t p, uint32_t n) { record.RecordBack(p, n); });
            CountRays(progress, end - first);
        }
    };
    std::thread helper;
    if (threads > 1) {
        try {
            helper = std::thread(back);
        } catch (const std::system_error&) {
            // No second thread: the front worker takes every ray.
        }
    }
    front();
    if (helper.joinable())
        helper.join();

    // Pass 2, also after a cancel: the front worker's numbers must not stay
    // in the output.
    const TSourceRaster raster{source, width, height};
    const TBicubicSampler sample = ChooseBicubicSampler(mapPath == TMapPath::Parallel);
    const int32_t bands = std::min(threads, height);
    auto bandRows = [&](int32_t band) { return int32_t(int64_t(height) * band / bands); };
    std::vector<std::thread> helpers;
    for (int32_t band = 1; band < bands; ++band) {
        try {
            helpers.emplace_back(ComputeRows, std::cref(plan), std::cref(record), raster, sample, output,
                                 bandRows(band), bandRows(band + 1));
        } catch (const std::exception&) {
            ComputeRows(plan, record, raster, sample, output, bandRows(band), bandRows(band + 1));
        }
    }
    ComputeRows(plan, record, raster, sample, output, 0, bandRows(1));
    for (std::thread& h : helpers)
        h.join();
    return true;
}
