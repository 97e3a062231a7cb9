#include "DrawingLoadReason.h"

#include "imaging/BmpReader.h"
#include "imaging/DrawingDoc.h"
#include "imaging/PictureCodec.h"
#include "imaging/RegularFile.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

TLoadReason DrawingLoadReason(const std::filesystem::path& drawing)
{
    std::vector<uint8_t> bytes;
    if (!ReadRegularFile(drawing, kMaxEncodedFileBytes, bytes))
        return {"无法打开文件", "the file cannot be opened"};
    TBmpHeader header;
    TPixelBlock pixels;
    constexpr int32_t side = TDrawingDoc::kSide;
    const TStatus read = ReadBmp(bytes.data(), bytes.size(), TBmpSideRange{side, side}, header, pixels);
    switch (read.fault) {
    case TFault::kNone: return {"无法生成缩放副本", "not enough memory for the zoomed copies"};
    case TFault::kBadContent: return {"不是BMP文件", "not a BMP file"};
    case TFault::kBadDepth: {
        // 24 or 32 bits refused for their header kind, compression or masks.
        if (header.bitCount == 24 || header.bitCount == 32)
            return {"不支持的BMP格式", read.detail};
        const std::string bits = std::to_string(header.bitCount);
        return {"每像素 " + bits + " 位，必须是24位或32位", bits + " bits per pixel, must be 24 or 32"};
    }
    case TFault::kBadSize: {
        const std::string w = std::to_string(header.width);
        const std::string h = std::to_string(std::llabs(int64_t{header.height}));
        return {"尺寸是 " + w + " X " + h + "，必须是 600 X 600", w + " by " + h + " pixels, must be 600 by 600"};
    }
    case TFault::kTruncated: return {"文件不完整", "the file is incomplete"};
    case TFault::kNoMemory: return {"内存不足", "not enough memory"};
    default: return {"无法读取", "unreadable"};
    }
}
