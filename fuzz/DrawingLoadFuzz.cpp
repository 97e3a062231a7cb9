// TDrawingDoc::LoadDrawing on arbitrary bytes saved as a .bmp file.
#include "imaging/DrawingDoc.h"
#include "FuzzTempFile.h"
#include "PictureChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFuzzTempFile file(".bmp");
    if (!file.Write(data, size))
        return 0;
    TDrawingDoc doc;
    const TStatus status = doc.LoadDrawing(file.path());
    CheckLoadOutcome(status, doc.pixels, doc.width, doc.height);
    if (status) {
        if (doc.width != 600 || doc.height != 600 || doc.current != &doc.zoomed[0])
            std::abort();
    } else if (!doc.pixels.empty() || doc.current) {
        std::abort();  // a failed load leaves nothing behind
    }
    return 0;
}
