#include "DrawingDoc.h"

#include "BmpReader.h"
#include "ImagingMessages.h"
#include "PictureType.h"
#include "Zoom.h"

#include <system_error>

namespace {

bool IsExistingPath(const std::filesystem::path& path)
{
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

TImageStatus TDrawingDoc::LoadDrawing(const std::filesystem::path& path)
{
    Release();
    if (!IsExistingPath(path))
        return TImageStatus::Failure("no such file: " + path.string());
    if (PictureTypeOf(path) != kPictureBmp)
        return TImageStatus::Failure("not a .bmp file: " + path.string());
    TBmpHeader header;
    const BmpReadResult read = ReadBmpFile(path, TBmpSideRange{kSide, kSide}, header, pixels);
    if (read == BmpReadResult::Unreadable)
        return TImageStatus::Failure("cannot open " + path.string());
    if (read != BmpReadResult::Ok)
        return TImageStatus::Failure(path.string() + ": " + DescribeBmpReadResult(read, header),
                                     DrawingLoadMessage(path.string()));

    width = pixels.width();
    height = pixels.height();
    bitDepth = header.bitCount;
    type = kPictureBmp;
    if (!MakeZoomedCopies()) {
        Release();
        return TImageStatus::Failure(path.string() + ": not enough memory for the zoomed copies",
                                     DrawingLoadMessage(path.string()));
    }
    current = &zoomed[0];
    zoomIndex = 0;
    return TImageStatus::Success();
}

bool TDrawingDoc::MakeZoomedCopies()
{
    for (size_t i = 0; i < kZoomCount; ++i) {
        const auto side = static_cast<int32_t>(static_cast<float>(kSide) * factors[i]);
        if (!zoomed[i].allocate(side, side))
            return false;
        Zoom(TZoomRequest{pixels.data(), width, height, zoomed[i].data(), side, side});
    }
    return true;
}
