/*
 * Keeps a spoke set matched to the picture size and the selected shape. An unchanged key returns
 * at once; otherwise fresh copies of the assist polylines are scaled and BuildSpokes measures them
 * and fills the spokes.
 */
#include <algorithm>
#include <new>

#include "DeformEngine.h"
#include "Spokes.h"

void TDeformEngine::GenerateAssistPolyline_Dis(TSpokeSet& set)
{
    if (width == set.key.width && height == set.key.height && set.key.shape == selected && set.key.shape != -1)
        return;
    try {
        ScaleAssistPolylines(set, std::max(width, height));
        set.status = BuildSpokes(set.scaledAssist, set.spokes);
    } catch (const std::bad_alloc&) {
        set.status = TStatus::Failure(TFault::kNoMemory, "not enough memory for the shape's spokes");
    }
    if (!set.status) {
        // Leave nothing a caller would map with, and give the memory back.
        set.scaledAssist = {};
        set.spokes = {};
    }
    // Recorded after a failure too, so the same request returns early with the stored status
    // instead of repeating the build.
    set.key = {width, height, selected};
}

void TDeformEngine::ScaleAssistPolylines(TSpokeSet& set, int32_t longerSide)
{
    // A longer side of 600 gives a scale of 2.
    const float scale = static_cast<float>(longerSide) / 300.0f;
    set.scaledAssist = assistPolylines;
    for (TPolyline& polyline : set.scaledAssist) {
        for (TSegment& seg : polyline.segments) {
            seg.x0 = seg.x0 * scale;
            seg.y0 = seg.y0 * scale;
            seg.x1 = seg.x1 * scale;
            seg.y1 = seg.y1 * scale;
        }
    }
}
