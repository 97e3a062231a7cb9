// TPictureDoc::LoadMemory on arbitrary bytes taken as a JPEG.
#include "PictureChecks.h"
#include "imaging/PictureDoc.h"
#include "imaging/PictureType.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TPictureDoc doc;
    const TStatus status = doc.LoadMemory(data, size, kPictureJpeg);
    CheckLoadOutcome(status, doc.source, doc.width, doc.height);
    return 0;
}
