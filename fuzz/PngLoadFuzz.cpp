// TPictureDoc::LoadMemory on arbitrary bytes taken as a PNG.
#include "PictureChecks.h"
#include "imaging/PictureDoc.h"
#include "imaging/PictureType.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TPictureDoc doc;
    const TStatus status = doc.LoadMemory(data, size, kPicturePng);
    CheckLoadOutcome(status, doc.source, doc.width, doc.height);
    return 0;
}
