// TPictureDoc::LoadFile on arbitrary bytes saved as a .bmp file.
#include "FuzzTempFile.h"
#include "PictureChecks.h"
#include "imaging/PictureBudget.h"
#include "imaging/PictureDoc.h"
#include "imaging/PictureType.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFuzzTempFile file(".bmp");
    if (!file.Write(data, size))
        return 0;
    TPictureDoc doc;
    const TStatus status = doc.LoadFile(file.path());
    CheckLoadOutcome(status, doc.source, doc.width, doc.height);
    // Whatever the content, nothing beyond the picture budget loads.
    if (status && !FitsPictureBudget(uint64_t(doc.width), uint64_t(doc.height)))
        std::abort();
    return 0;
}
