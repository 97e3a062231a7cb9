// plivet_picture_dump PICTURE OUT.rgba: loads a picture as the studio and
// `plivet deform` do and writes its pixels as red, green, blue, alpha bytes,
// top row first, for comparison with a reference decoder
// (bench/formats/compare.py). Prints "WIDTH HEIGHT", or "REFUSED", the
// message and the detail, tab-separated, with exit status 2.
#include "imaging/PictureDoc.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: plivet_picture_dump PICTURE OUT.rgba\n");
        return 1;
    }
    TPictureDoc doc;
    const TStatus status = doc.LoadFile(argv[1]);
    if (!status) {
        std::printf("REFUSED\t%s\t%s\n", status.message.c_str(), status.detail.c_str());
        return 2;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out)
        return 1;
    for (int32_t y = doc.height - 1; y >= 0; --y)
        for (int32_t x = 0; x < doc.width; ++x) {
            const TBgra32 p = doc.source.row(y)[x];
            const unsigned char bytes[4] = {p.r, p.g, p.b, p.a};
            std::fwrite(bytes, 1, 4, out);
        }
    std::fclose(out);
    std::printf("%d %d\n", doc.width, doc.height);
    return 0;
}
