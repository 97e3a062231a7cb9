/*
 * Reads a drawing that failed to load once more and turns the reader's fault into a sentence for
 * the user. The header is filled as the file is read, so the messages can quote the depth or size
 * found in it.
 */
#include "DrawingLoadReason.h"

#include "imaging/BmpReader.h"
#include "imaging/DrawingDoc.h"
#include "imaging/PictureCodec.h"
#include "imaging/RegularFile.h"
#include "imaging/Translate.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

std::string DrawingLoadReason(const std::filesystem::path& drawing)
{
    std::vector<uint8_t> bytes;
    if (!ReadRegularFile(drawing, kMaxEncodedFileBytes, bytes))
        return Tr("the file cannot be opened");
    TBmpHeader header;
    TPixelBlock pixels;
    constexpr int32_t side = TDrawingDoc::kSide;
    const TStatus read = ReadBmp(bytes.data(), bytes.size(), TBmpSideRange{side, side}, header, pixels);
    switch (read.fault) {
    // The second read found nothing wrong, so the file itself is not blamed.
    case TFault::kNone: return Tr("not enough memory for the zoomed copies");
    case TFault::kBadContent: return Tr("not a BMP file");
    case TFault::kBadDepth:
        // 24 or 32 bits refused for their header kind, compression or masks.
        if (header.bitCount == 24 || header.bitCount == 32)
            return Format(Tr("a kind of BMP that cannot be read: %s"), read.detail.c_str());
        return Format(Tr("%d bits per pixel, must be 24 or 32"), int(header.bitCount));
    case TFault::kBadSize:
        // A BMP stored top-down has a negative height, so its magnitude is shown; widening to 64
        // bits first lets even the lowest 32-bit value be negated.
        return Format(Tr("%lld by %lld pixels, must be 600 by 600"), static_cast<long long>(header.width),
                      static_cast<long long>(std::llabs(int64_t{header.height})));
    case TFault::kTruncated: return Tr("the file is incomplete");
    case TFault::kNoMemory: return Tr("not enough memory");
    default: return Tr("unreadable");
    }
}
