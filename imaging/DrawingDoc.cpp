/*
 * Loads a square BMP and builds its enlargements, in a fixed order: drop the old drawing, check
 * the path, read the bytes, decode them, set the fields, then scale into each entry of `zoomed`.
 * LoadDrawing sets `current` only after every copy exists, and Release sets it back to null.
 */
#include "DrawingDoc.h"

#include "BmpReader.h"
#include "ImagingMessages.h"
#include "PictureCodec.h"
#include "PictureType.h"
#include "RegularFile.h"
#include "Zoom.h"

#include <system_error>
#include <vector>

namespace {

bool IsExistingPath(const std::filesystem::path& path)
{
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

}  // namespace

void TDrawingDoc::Release()
{
    pixels.release();
    for (TPixelBlock& copy : zoomed)
        copy.release();
    current = nullptr;
}

TStatus TDrawingDoc::LoadDrawing(const std::filesystem::path& path)
{
    Release();
    if (!IsExistingPath(path))
        return TStatus::Failure(TFault::kMissing, "no such file");
    if (PictureTypeOf(path) != kPictureBmp)
        return TStatus::Failure("not a .bmp file");
    std::vector<uint8_t> bytes;
    if (TStatus opened = ReadRegularFile(path, kMaxEncodedFileBytes, bytes); !opened)
        return opened;

    TBmpHeader header;
    // Both bounds are kSide, so no side other than 600 is accepted.
    const TStatus read = ReadBmp(bytes.data(), bytes.size(), TBmpSideRange{kSide, kSide}, header, pixels);
    if (!read)
        return TStatus::Failure(read.fault, read.detail, DrawingLoadMessage(path.string()));

    width = pixels.width();
    height = pixels.height();
    bitDepth = header.bitCount;
    type = kPictureBmp;
    // Reads `width` and `height`, so they must be set before this call. Copies made before a
    // failed allocation are freed by Release.
    if (!MakeZoomedCopies()) {
        Release();
        return TStatus::Failure(TFault::kNoMemory, "not enough memory for the zoomed copies",
                                     DrawingLoadMessage(path.string()));
    }
    current = &zoomed[0];
    zoomIndex = 0;
    return TStatus::Success();
}

bool TDrawingDoc::MakeZoomedCopies()
{
    for (size_t i = 0; i < kZoomCount; ++i) {
        // The cast truncates: 600 × 1.2 gives 720, but a product just under a whole number would
        // lose a pixel.
        const auto side = static_cast<int32_t>(static_cast<float>(kSide) * factors[i]);
        if (!zoomed[i].allocate(side, side))
            return false;
        Zoom(TZoomRequest{pixels.data(), width, height, zoomed[i].data(), side, side});
    }
    return true;
}
