// The parallel mapper. Every output pixel shows the last sample written to
// it, and a sample's value depends only on where it reads the source. So:
//
// Pass 1 finds, for each output pixel, the number of the last sample that
// writes it (samples are numbered in sweep order, so "last" is "largest").
// Workers take rays from the end of the sweep backwards and each ray's
// samples from the rim inwards, so the first sample a worker finds on a
// pixel is its last one there (SampleClaims.h). A sample on a pixel the
// worker has claimed is not looked at further, and neither is a stretch of
// samples that can only land on claimed pixels: along one spoke segment the
// destination moves monotonically, so the pixels of a stretch lie in the box
// of its two ends. Where both workers claimed a pixel the larger number wins.
// Only a claiming sample computes its picture point (for the source test).
//
// Pass 2 computes the bicubic value once per claimed pixel, from the
// sample's ray and position, on every core by bands of rows.
//
// This gives the reference loop's bytes: same float steps per sample (also
// where eight are taken at once, StretchLanes.h and DestinationLanes.h), same
// spoke lookups (SpokeWalker.h) and the same bicubic sums (BicubicSample.h).
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

#include "BicubicSample.h"
#include "DeformEngine.h"
#include "DestinationLanes.h"
#include "FloatToInt.h"
#include "imaging/HugePages.h"
#include "SampleClaims.h"
#include "SpokeWalker.h"
#include "StretchLanes.h"
#include "SweepPlan.h"

namespace {

constexpr int64_t kRaysPerClaim = 16;
// Below this many samples one thread does everything unless more are asked
// for: starting threads would cost more than they save (the 100-pixel preview).
constexpr int64_t kSamplesForThreads = int64_t(1) << 20;
// Boxes spanning more words of claim marks than this are not searched for an
// unclaimed pixel: the stretch of samples is halved instead.
constexpr int64_t kMaxBoxWords = 96;
// Runs of at most this many samples are not halved further but looked at
// sample by sample, eight at a time: near the sweep's front (the pixels
// beside the ray are not claimed yet) small boxes rarely settle.
constexpr int32_t kScanSamples = 32;
// Destinations this far out truncate monotonically (FloatToInt.h maps larger ones to INT32_MIN).
constexpr float kMonotonicLimit = 1073741824.0f;

// Rays handed out from the end of the sweep backwards.
class TRayCounter {
public:
    explicit TRayCounter(int64_t rays) : next_(rays) {}

    bool Claim(int64_t& first, int64_t& end)
    {
        end = next_.fetch_sub(kRaysPerClaim, std::memory_order_relaxed);
        if (end <= 0)
            return false;
        first = std::max<int64_t>(end - kRaysPerClaim, 0);
        return true;
    }

private:
    std::atomic<int64_t> next_;
};

// Pass 1 for one ray, on one worker's claims.
class TRayPass {
public:
    TRayPass(const TSweepPlan& plan, bool hasCentre, int64_t ray, TStretchKernel stretch,
             TDestinationKernel destinations, TSampleClaims& claims)
        : plan_(plan),
          hasCentre_(hasCentre),
          ray_(plan.rays[size_t(ray)]),
          spokeLength_(ray_.spoke->length),
          firstNumber_(static_cast<uint32_t>(ray * int64_t(plan.fraction.size()) + 1)),
          walker_(*ray_.spoke),
          stretch_(stretch),
          destinations_(destinations),
          claims_(claims)
    {
        for (int32_t i = 0; i < kStretchLanes; ++i) {
            lanes_.rimX[i] = ray_.rim.x;
            lanes_.rimY[i] = ray_.rim.y;
            lanes_.fraction[i] = 0.0f;
        }
    }

    // The samples in falling order: each run of samples one spoke segment
    // holds as a whole (their lengths rise as the numbers fall), the few
    // that no segment holds one by one.
    void Run()
    {
        int32_t j = static_cast<int32_t>(plan_.fraction.size()) - 1;
        while (j >= 0) {
            const ptrdiff_t segment = walker_.SegmentHolding(LengthAt(j));
            if (segment < 0) {
                Samples(j, j, -1);
                --j;
                continue;
            }
            const int32_t low = LowestHeld(size_t(segment), j);
            Stretch(low, j, size_t(segment));
            j = low - 1;
        }
    }

private:
    float LengthAt(int32_t j) const { return plan_.remaining[size_t(j)] * spokeLength_; }

    // The lowest number whose length the segment holds, all between held too,
    // given that it holds sample j's. Lengths fall by about spokeLength / (2R)
    // a sample: a guess from the segment's end, then steps to the exact answer.
    int32_t LowestHeld(size_t segment, int32_t j) const
    {
        auto held = [&](int32_t k) { return walker_.Holds(segment, LengthAt(k)); };
        const double guess = double(plan_.twoRadius) * (1.0 - double(walker_.SegmentEnd(segment)) / double(spokeLength_));
        int32_t low = j;  // also for a guess that is not a number
        if (guess <= 0.0)
            low = 0;
        else if (guess < double(j))
            low = int32_t(guess);
        if (held(low)) {
            while (low > 0 && held(low - 1))
                --low;
        } else {
            while (!held(low))
                ++low;
        }
        return low;
    }

    // Samples j0 .. j1 that one segment holds, the last first: skipped whole
    // when they can only land on claimed pixels, else halved, the smallest
    // runs sample by sample.
    void Stretch(int32_t j0, int32_t j1, size_t segment)
    {
        if (Settled(segment, j0, j1))
            return;
        if (j1 - j0 < kScanSamples) {
            Scan(j0, j1, segment);
            return;
        }
        const int32_t middle = j0 + (j1 - j0) / 2;
        Stretch(middle + 1, j1, segment);
        Stretch(j0, middle, segment);
    }

    // Samples j0 .. j1 of one segment, the last first, eight at a time.
    void Scan(int32_t j0, int32_t j1, size_t segment)
    {
        const auto samples = static_cast<int32_t>(plan_.fraction.size());
        if (samples < kDestinationLanes) {
            for (int32_t high = j1; high >= j0; high -= kStretchLanes)
                Samples(std::max(high - kStretchLanes + 1, j0), high, ptrdiff_t(segment));
            return;
        }
        const TSegment& seg = walker_.Segment(segment);
        const TDestinationSetup setup{seg.x0,         seg.y0,       seg.x1 - seg.x0, seg.y1 - seg.y0, walker_.SegmentStart(segment),
                                      seg.length,     spokeLength_, hasCentre_};
        TDestinationLanes lanes;
        for (int32_t high = j1; high >= j0; high -= kDestinationLanes) {
            const int32_t low = std::max(high - kDestinationLanes + 1, j0);
            const int32_t first = std::min(std::max(high - kDestinationLanes + 1, 0), samples - kDestinationLanes);
            destinations_(plan_, setup, first, lanes);
            TCandidates candidates;
            for (int32_t j = high; j >= low; --j) {
                const int32_t x = lanes.x[j - first];
                const int32_t y = lanes.y[j - first];
                if (x >= 0 && y >= 0)
                    Consider(candidates, j, SpotAt(x, y));
            }
            Settle(candidates);
        }
    }

    // Samples a sample's claim may still need, the last first.
    struct TSpot {
        ptrdiff_t pixel;
        ptrdiff_t mark;
    };
    struct TCandidates {
        int32_t samples[kStretchLanes];
        TSpot spots[kStretchLanes];
        int32_t count = 0;
    };

    void Consider(TCandidates& candidates, int32_t j, TSpot spot)
    {
        if (claims_.Claimed(spot.mark))
            return;
        candidates.samples[candidates.count] = j;
        candidates.spots[candidates.count] = spot;
        lanes_.fraction[candidates.count] = plan_.fraction[size_t(j)];
        ++candidates.count;
    }

    // At most kStretchLanes samples j0 .. j1, the last first, one by one.
    void Samples(int32_t j0, int32_t j1, ptrdiff_t segment)
    {
        TCandidates candidates;
        for (int32_t j = j1; j >= j0; --j) {
            TPointF at;
            if (segment >= 0)
                at = walker_.PointIn(size_t(segment), LengthAt(j));
            else if (!walker_.PointAt(LengthAt(j), at))
                continue;
            const TSpot spot = SpotOf(at);
            if (spot.pixel >= 0)
                Consider(candidates, j, spot);
        }
        Settle(candidates);
    }

    // The stretch of the samples that reach unclaimed pixels is computed for
    // all of them at once: it does not depend on the claims, and a sample
    // claims only once every later one has had its turn, as one by one.
    void Settle(const TCandidates& candidates)
    {
        if (candidates.count == 0)
            return;
        const uint32_t fresh = stretch_(plan_, lanes_);
        for (int32_t i = 0; i < candidates.count; ++i) {
            const TSpot spot = candidates.spots[i];
            if (claims_.Claimed(spot.mark))
                continue;
            const TPointF offsets = (fresh >> i) & 1u ? TPointF{lanes_.xo[i], lanes_.yo[i]}
                                                      : SqueezedOffsets(plan_, ray_, candidates.samples[i]);
            if (TruncToInt32(plan_.halfWidth + offsets.x) < 0 || TruncToInt32(plan_.halfHeight + offsets.y) < 0)
                continue;
            claims_.Claim(spot.pixel, spot.mark, firstNumber_ + uint32_t(candidates.samples[i]));
        }
    }

    // The output pixel a sample's destination writes and its claim mark;
    // pixel -1 where the transfer drops it.
    TSpot SpotOf(TPointF at) const
    {
        const TPointF p = RoundingPoint(plan_, hasCentre_, at);
        const int32_t xd = std::min(TruncToInt32(p.x), plan_.width - 1);
        const int32_t yd = std::min(TruncToInt32(p.y), plan_.height - 1);
        if (xd < 0 || yd < 0)
            return {-1, -1};
        return SpotAt(xd, yd);
    }

    // Of pixel (x, y), y counted from the bottom as the destination is.
    TSpot SpotAt(int32_t x, int32_t y) const
    {
        const int32_t row = plan_.height - 1 - y;
        return {ptrdiff_t(row) * plan_.width + x, claims_.MarkOf(x, row)};
    }

    // True when no sample of j0 .. j1, all held by one segment, can write an
    // unclaimed pixel: their pixels lie in the box of the two ends' pixels.
    bool Settled(size_t segment, int32_t j0, int32_t j1) const
    {
        const TPointF pa = RoundingPoint(plan_, hasCentre_, walker_.PointIn(segment, LengthAt(j0)));
        const TPointF pb = RoundingPoint(plan_, hasCentre_, walker_.PointIn(segment, LengthAt(j1)));
        for (float v : {pa.x, pa.y, pb.x, pb.y})
            if (!(std::fabs(v) < kMonotonicLimit))
                return false;
        const int32_t xa = std::min(TruncToInt32(pa.x), plan_.width - 1);
        const int32_t xb = std::min(TruncToInt32(pb.x), plan_.width - 1);
        const int32_t ya = std::min(TruncToInt32(pa.y), plan_.height - 1);
        const int32_t yb = std::min(TruncToInt32(pb.y), plan_.height - 1);
        const int32_t x1 = std::max(xa, xb);
        const int32_t y1 = std::max(ya, yb);
        if (x1 < 0 || y1 < 0)
            return true;  // every destination dropped
        const int32_t x0 = std::max(std::min(xa, xb), 0);
        const int32_t y0 = std::max(std::min(ya, yb), 0);
        const int32_t row0 = plan_.height - 1 - y1;
        const int32_t row1 = plan_.height - 1 - y0;
        if (claims_.BoxWords(x0, x1, row0, row1) > kMaxBoxWords)
            return false;
        return claims_.AllClaimed(x0, x1, row0, row1);
    }

    const TSweepPlan& plan_;
    bool hasCentre_;
    const TSweepRay& ray_;
    float spokeLength_;
    uint32_t firstNumber_;
    TSpokeWalker walker_;
    TStretchKernel stretch_;
    TDestinationKernel destinations_;
    TStretchLanes lanes_;
    TSampleClaims& claims_;
};

// Up to two workers' claims; the larger number wins.
struct TSampleRecord {
    TSampleClaims claims[2];
    int32_t workers = 1;

    uint32_t LastSample(int32_t x, int32_t row, ptrdiff_t pixel) const
    {
        const ptrdiff_t mark = claims[0].MarkOf(x, row);
        const uint32_t first = claims[0].Number(pixel, mark);
        return workers > 1 ? std::max(first, claims[1].Number(pixel, mark)) : first;
    }
};

bool Cancelled(const TDeformProgress* progress)
{
    return progress && progress->cancel.load(std::memory_order_relaxed);
}

void CountRays(TDeformProgress* progress, int64_t rays)
{
    if (progress)
        progress->raysDone.fetch_add(rays, std::memory_order_relaxed);
}

// Pass 2 over raster rows [firstRow, endRow), the stretch of eight claimed
// pixels' samples at a time. Each claimed pixel is written (pass 1 kept only
// samples that read inside the source) and marked in `mapped` when given;
// bands of rows share no word of it.
void ComputeRows(const TSweepPlan& plan, const TSampleRecord& record, const TSourceRaster& source,
                 TBicubicSampler sample, TStretchKernel stretch, TBgra32* output, TPixelMask* mapped,
                 int32_t firstRow, int32_t endRow)
{
    const auto samples = static_cast<uint32_t>(plan.fraction.size());
    TStretchLanes lanes{};
    ptrdiff_t pixels[kStretchLanes];
    uint32_t numbers[kStretchLanes];
    int32_t count = 0;
    auto finish = [&] {
        const uint32_t fresh = stretch(plan, lanes);
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t ray = (numbers[i] - 1) / samples;
            const auto j = static_cast<int32_t>((numbers[i] - 1) % samples);
            const TPointF offsets = (fresh >> i) & 1u ? TPointF{lanes.xo[i], lanes.yo[i]}
                                                      : SqueezedOffsets(plan, plan.rays[ray], j);
            TBgra32 value;
            // Pass 1 kept only samples that read inside the source.
            if (sample(source, plan.halfWidth + offsets.x, plan.halfHeight + offsets.y, value))
                output[pixels[i]] = value;
        }
        count = 0;
    };
    for (int32_t row = firstRow; row < endRow; ++row) {
        const ptrdiff_t rowStart = ptrdiff_t(row) * plan.width;
        for (int32_t x = 0; x < plan.width; ++x) {
            const ptrdiff_t pixel = rowStart + x;
            const uint32_t number = record.LastSample(x, row, pixel);
            if (number == 0)
                continue;
            if (mapped)
                mapped->Set(x, row);
            const TSweepRay& ray = plan.rays[(number - 1) / samples];
            pixels[count] = pixel;
            numbers[count] = number;
            lanes.rimX[count] = ray.rim.x;
            lanes.rimY[count] = ray.rim.y;
            lanes.fraction[count] = plan.fraction[(number - 1) % samples];
            if (++count == kStretchLanes)
                finish();
        }
    }
    if (count > 0)
        finish();
}

int32_t ThreadsToUse(int32_t requested)
{
    if (requested > 0)
        return requested;
    return std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
}

}  // namespace

bool TDeformEngine::MapAllPixelsParallel(const std::vector<TPolyline>& spokes, TPixelMask* mapped)
{
    if (bytesPerPixel != 4)
        return false;
    for (const TPolyline& spoke : spokes)
        if (!IsRegularSpoke(spoke))
            return false;

    const TSweepSettings settings = SweepSettings();
    const bool hasCentre = settings.hasCentre;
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
    // The first worker keeps its numbers in the output raster itself (each
    // claimed pixel is overwritten in pass 2); a second one needs its own.
    // Numbers are read only where marked, so their memory starts unwritten.
    const size_t markWords = size_t((pixels + 63) / 64);
    std::vector<uint64_t> marks0(markWords, 0);
    std::vector<uint64_t> marks1;
    struct TFree {
        void operator()(uint32_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint32_t[], TFree> numbers1;
    TSampleRecord record;
    record.claims[0] = TSampleClaims(output, marks0.data(), width, height);
    if (threads > 1) {
        try {
            marks1.assign(markWords, 0);
            numbers1.reset(static_cast<uint32_t*>(std::malloc(size_t(pixels) * 4)));
            if (!numbers1)
                throw std::bad_alloc();
            AdviseHugePages(numbers1.get(), size_t(pixels) * 4);
            record.claims[1] = TSampleClaims(numbers1.get(), marks1.data(), width, height);
            record.workers = 2;
        } catch (const std::bad_alloc&) {
            threads = 1;  // one worker needs no array of its own
        }
    }

    if (progress) {
        progress->raysDone.store(0, std::memory_order_relaxed);
        progress->raysTotal.store(rays, std::memory_order_relaxed);
    }

    const bool wide = mapPath == TMapPath::Parallel;
    const TStretchKernel stretch = ChooseStretchKernel(wide);
    const TDestinationKernel destinations = ChooseDestinationKernel(wide);

    // Pass 1.
    TRayCounter counter(rays);
    auto work = [&](TSampleClaims& claims) {
        int64_t first, end;
        while (!Cancelled(progress) && counter.Claim(first, end)) {
            for (int64_t ray = end - 1; ray >= first; --ray)
                TRayPass(plan, hasCentre, ray, stretch, destinations, claims).Run();
            CountRays(progress, end - first);
        }
    };
    std::thread helper;
    if (record.workers > 1) {
        try {
            helper = std::thread(work, std::ref(record.claims[1]));
        } catch (const std::system_error&) {
            // No second thread: the first worker takes every ray.
        }
    }
    work(record.claims[0]);
    if (helper.joinable())
        helper.join();

    // Pass 2, also after a cancel: the first worker's numbers must not stay
    // in the output.
    const TSourceRaster raster{source, width, height};
    const TBicubicSampler sample = ChooseBicubicSampler(wide);
    const int32_t bands = std::min(threads, height);
    auto bandRows = [&](int32_t band) { return int32_t(int64_t(height) * band / bands); };
    std::vector<std::thread> helpers;
    for (int32_t band = 1; band < bands; ++band) {
        try {
            helpers.emplace_back(ComputeRows, std::cref(plan), std::cref(record), raster, sample, stretch,
                                 output, mapped, bandRows(band), bandRows(band + 1));
        } catch (const std::exception&) {
            ComputeRows(plan, record, raster, sample, stretch, output, mapped, bandRows(band), bandRows(band + 1));
        }
    }
    ComputeRows(plan, record, raster, sample, stretch, output, mapped, 0, bandRows(1));
    for (std::thread& h : helpers)
        h.join();
    return true;
}
