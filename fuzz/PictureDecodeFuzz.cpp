// DecodePicture on arbitrary bytes taken as one format, the type code given
// when the target is built (PLIVET_FUZZ_PICTURE_TYPE): one target for each
// decoder of a library (WebP, HEIF, TIFF, GIF).
#include "PictureChecks.h"
#include "imaging/PictureBudget.h"
#include "imaging/PictureCodec.h"
#include "imaging/PictureType.h"

// libheif's dav1d decoder leaves 40 bytes behind when dav1d refuses a
// damaged AV1 stream (Debian's libheif 1.15 with dav1d 1.0); a leak of our
// own still stops the run.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdav1d.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TDecodedPicture picture;
    const TStatus status = DecodePicture(PLIVET_FUZZ_PICTURE_TYPE, data, size, picture);
    CheckLoadOutcome(status, picture.pixels, picture.pixels.width(), picture.pixels.height());
    if (status && !FitsPictureBudget(uint64_t(picture.pixels.width()), uint64_t(picture.pixels.height())))
        std::abort();
    if (!status && !picture.pixels.empty())
        std::abort();  // a failed decode hands nothing back
    return 0;
}
