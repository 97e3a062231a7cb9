// TPictureDoc::LoadFile on arbitrary bytes saved as a .bmp file.
#include "FuzzTempFile.h"
#include "PictureChecks.h"
#include "PictureDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFuzzTempFile file(".bmp");
    if (!file.Write(data, size))
        return 0;
    TPictureDoc doc;
    const TStatus status = doc.LoadFile(file.path());
    CheckLoadOutcome(status, doc.source, doc.width, doc.height);
    if (status && (doc.width < 15 || doc.width > 5000 || doc.height < 15 || doc.height > 5000))
        std::abort();
    return 0;
}
