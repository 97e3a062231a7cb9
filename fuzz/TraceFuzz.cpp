// FindCurve and FindCentre on arbitrary 600 by 600 drawings (DrawingRuns.h).
#include "DrawingRuns.h"
#include "outline/FindCentre.h"
#include "outline/FindCurve.h"
#include "outline/OutlineDoc.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TDrawingInput drawing;
    if (!DecodeDrawingRuns(data, size, drawing))
        return 0;
    const TPixels32View view = drawing.pixels.view();
    // The generator is seeded from the input alone, so a replay of the same bytes starts from the
    // same seeds.
    TTraceRandom random(CountingSeeds(drawing.seed));
    TOutlineDoc doc;
    // Finding no curve is an accepted outcome for an arbitrary drawing; the checks below apply
    // once one is reported.
    if (!FindCurve(doc, view, random))
        return 0;
    if (doc.edges.size() < 3)
        std::abort();
    TCentreError error = TCentreError::None;
    const bool inside = FindCentre(doc, view, random, error);
    // The result and the error code must agree: true goes with None, false with some other value.
    if (inside != (error == TCentreError::None))
        std::abort();
    return 0;
}
