// The .wshp assist reader on arbitrary bytes.
#include "shapefiles/AssistReader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<TPolyline> polylines(1);  // a failed read leaves it as it was
    const TStatus status = ReadAssistPolylines(std::span(data, size), polylines);
    if (!status && (polylines.size() != 1 || status.detail.empty()))
        std::abort();
    if (status) {
        // Every stored point costs 4 bytes and every polyline 12, so the
        // segments can never outnumber what the bytes could hold.
        size_t segments = 0;
        for (const TPolyline& p : polylines)
            segments += p.segments.size();
        if (segments > size / 4 || polylines.size() > size / 12)
            std::abort();
    }
    return 0;
}
