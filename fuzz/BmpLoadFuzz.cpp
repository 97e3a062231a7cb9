// TPictureDoc::LoadFile on arbitrary bytes saved as a .bmp file.
#include "FuzzTempFile.h"
#include "PictureChecks.h"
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
    // The content decides the decoder: only what is read as a BMP has the
    // BMP side range.
    const bool bmp = PictureTypeOfContent(data, size) == kPictureBmp;
    if (status && bmp && (doc.width < 15 || doc.width > 5000 || doc.height < 15 || doc.height > 5000))
        std::abort();
    return 0;
}
