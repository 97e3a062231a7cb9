// TDeformEngine: the one object that warps a picture into a shape.
//
// A run over one picture is Prepare, GenerateAssistPolyline_Dis on the set
// that matches the picture (previewSet for the reduced working copy, fullSet
// for the full-size picture), then MapAllPixels on that set's spokes when
// its scaled assist polylines are not empty (RunDeformation does all three).
//
// The front ends write `shapes`, `backgroundColour`, `angle` and
// `horizontal` directly; the engine never changes those itself. The caller
// owns both rasters; the engine only points into them between Prepare and
// the end of the run. Nothing here throws or aborts: results are 1 or 0 as
// each operation says.
//
// Shape space: outline and centre are in a 600 by 600 design space; assist
// polylines are measured from the centre in units of two design units.
#pragma once

#include <cstdint>
#include <vector>

#include "DeformProgress.h"
#include "imaging/Status.h"
#include "imaging/Pixels32.h"
#include "PixelMask.h"
#include "shapefiles/Polyline.h"
#include "SpokeSet.h"
#include "SweepPlan.h"
#include "ThumbnailCanvas.h"

// The sample offsets a ray leaves behind: a sample whose chord has no width
// reuses them (already squeezed by the sample that left them).
struct TRayOffsets {
    float xo = 0.0f;
    float yo = 0.0f;
};

// How MapAllPixels runs. Both give the same bytes; the straightforward loop
// is kept as the reference the parallel mapper is checked against.
enum class TMapPath : int32_t {
    Parallel,       // both passes on every core, AVX2 pixel sums where the processor has them
    ParallelPlain,  // the same without wider instructions
    Reference,      // one thread, one transfer per sample, in sweep order
};

class TDeformEngine {
public:
    // Pictures with a longer side than this are not mapped.
    static constexpr int32_t kMaxMapSide = 1 << 16;

    TDeformEngine() = default;
    TDeformEngine(const TDeformEngine&) = delete;
    TDeformEngine& operator=(const TDeformEngine&) = delete;
    ~TDeformEngine() { Release(); }

    // Every field back to its initial value.
    void Init();
    // Frees the thumbnail canvas and every list.
    void Release();

    // Reads the assist polylines of shapes[index] (from its path).
    // The number of shapes when nothing was attempted (empty library, index
    // out of range or already current); otherwise 1 when read (the shape
    // becomes current) or 0 (nothing changed; LastLoadStatus says why, also
    // when memory ran out).
    int SelectShape(int32_t index);
    const TStatus& LastLoadStatus() const { return lastLoadStatus_; }

    void CreateThumbnailCanvas();
    // Draws shapes[index mod count] into destination (50 rows of 200 bytes,
    // top row first): blue 2-pixel outline and holes on opaque white. 0 with the
    // destination untouched for a null destination, no canvas or no shapes.
    int DrawThumbnail(uint8_t* destination, int32_t index);

    // Binds the rasters (width x height pixels each, row 0 at the bottom)
    // and fills the output with backgroundColour. 1 when a valid shape is
    // current, else 0; the output is filled either way.
    int Prepare(int32_t pictureWidth, int32_t pictureHeight, const TBgra32* sourcePixels, TBgra32* outputPixels);

    // Rebuilds the set's scaled assist polylines and spokes unless its key
    // (width, height, selected) is current. A set too large for the spoke
    // budget, or one memory runs out for, is left empty with set.status
    // saying why; nothing is thrown.
    void GenerateAssistPolyline_Dis(TSpokeSet& set);
    // Copies the assist polylines into the set scaled by M / 300.
    void ScaleAssistPolylines(TSpokeSet& set, int32_t longerSide);

    // Sweeps the disc of the picture ray by ray and transfers every sample.
    // Does nothing without spokes, without rasters or for an oversized picture.
    // With `progress` set, counts finished rays into it and stops early once
    // its `cancel` is set (the output is then incomplete).
    // Then, for the current shape: where pixels inside its outline received
    // no sample, the spokes the sweep skips or samples sparsely are walked
    // again for them (SupplementarySamples.h; not when `supplementSamples`
    // is off); pixels still unreached are filled from their neighbours
    // (PinholeFill.h; not when `fillPinholes` is off), and pixels in its
    // holes keep the background.
    // The result never depends on `mapPath` or `mapThreads`; shapes whose
    // spokes are not regular (see SpokeWalker.h), and runs the parallel
    // mapper finds no memory for, take the reference, which allocates nothing.
    void MapAllPixels(const std::vector<TPolyline>& spokes);
    // Pixels inside the outline (outside the holes) that the last
    // MapAllPixels found no sample for, supplementary ones included, before
    // they were filled.
    int64_t LastPinholes() const { return lastPinholes_; }
    // One ray at angle theta; spokes must not be empty.
    void MapRay(float theta, const std::vector<TPolyline>& spokes, TRayOffsets& carried);

    // Samples the source bicubically at (srcX, srcY) and writes the output
    // pixel at (dstX, dstY), row dstY counted from the top. Positions off the
    // rasters are clamped or dropped; nothing is read or written outside.
    void TransferBicubic(float srcX, float srcY, float dstX, float dstY);

    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerPixel = 0;  // 4 after Prepare; a fourth byte is written only when 4
    TBgra32* output = nullptr;
    const TBgra32* source = nullptr;
    std::vector<TShapeEntry> shapes;
    int32_t selected = -1;
    TThumbnailCanvas thumbnailCanvas;
    std::vector<TPolyline> assistPolylines;  // the current shape's, in shape space
    TSpokeSet previewSet;
    TSpokeSet fullSet;
    uint32_t backgroundColour = 0x00FFFFFF;  // red * 65536 + green * 256 + blue, top byte alpha
    int32_t angle = 0;                       // whole degrees, 0 to 360
    int32_t horizontal = 0;                  // 1 horizontal, 0 vertical
    TDeformProgress* progress = nullptr;     // not owned; watched from another thread
    TMapPath mapPath = TMapPath::Parallel;
    int32_t mapThreads = 0;                  // threads of the parallel mapper; 0: one per core for large pictures
    bool fillPinholes = true;                // off: pinholes are only counted (a compiler measuring its shapes)
    bool supplementSamples = true;           // off: the sweep's samples only (to compare with)

private:
    // Both mark each pixel they write in `mapped` when it is given.
    void MapAllPixelsReference(const std::vector<TPolyline>& spokes, TPixelMask* mapped);
    // False, with nothing written, when the picture or the spokes are outside
    // what the parallel mapper handles.
    bool MapAllPixelsParallel(const std::vector<TPolyline>& spokes, TPixelMask* mapped);
    // The supplementary samples, the pinhole fill and the holes of the
    // current shape, after a mapping.
    void FinishShape(const std::vector<TPolyline>& spokes, TPixelMask& mapped);
    // Writes the supplementary samples that land on pixels of `inside` not
    // yet in `mapped` (`pinholes`, as FindPinholes lists them), marking them.
    void MapSupplementarySamples(const std::vector<TPolyline>& spokes, const TPixelMask& inside,
                                 const std::vector<ptrdiff_t>& pinholes, TPixelMask& mapped);
    // The sweep's sizes, angle and centre, from the engine's fields.
    TSweepSettings SweepSettings() const;
    // One closed ring of design points on the thumbnail canvas.
    void DrawRing(const std::vector<TPointF>& ring);
    TBgra32 BackgroundPixel() const;

    TStatus lastLoadStatus_;
    TPixelMask* mappedByTransfer_ = nullptr;  // set during the reference sweep only
    int64_t lastPinholes_ = 0;
};
