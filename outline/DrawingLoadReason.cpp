#include "DrawingLoadReason.h"

#include "BmpReader.h"
#include "DrawingDoc.h"
#include "RegularFile.h"

TLoadReason DrawingLoadReason(const std::filesystem::path& drawing)
{
    const TFileHandle file = OpenRegularFile(drawing);
    if (!file)
        return {"无法打开文件", "the file cannot be opened"};
    TBmpHeader header;
    TPixelBlock pixels;
    constexpr int32_t side = TDrawingDoc::kSide;
    switch (ReadBmp(file.get(), TBmpSideRange{side, side}, header, pixels)) {
    case BmpReadResult::Ok: return {"无法生成缩放副本", "not enough memory for the zoomed copies"};
    case BmpReadResult::NotBmp: return {"不是BMP文件", "not a BMP file"};
    case BmpReadResult::BadDepth: {
        const std::string bits = std::to_string(header.bitCount);
        return {"每像素 " + bits + " 位，必须是24位或32位", bits + " bits per pixel, must be 24 or 32"};
    }
    case BmpReadResult::BadSize: {
        const std::string w = std::to_string(header.width), h = std::to_string(header.height);
        return {"尺寸是 " + w + " X " + h + "，必须是 600 X 600", w + " by " + h + " pixels, must be 600 by 600"};
    }
    case BmpReadResult::ShortPixels: return {"像素数据不完整", "the pixel data is incomplete"};
    case BmpReadResult::NoMemory: return {"内存不足", "not enough memory"};
    }
    return {"无法读取", "unreadable"};
}
