// The .wshp outline reader on arbitrary bytes.
#include "shapefiles/OutlineReader.h"
#include "shapefiles/ShapeLayout.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TShapeEntry entry;
    entry.name = "kept";
    const TStatus status = ReadShapeOutline(std::span(data, size), entry);
    // A success took exactly the n points the header named, within the bytes given.
    if (status && (OutlineSectionEnd(static_cast<int32_t>(entry.outline.size())) > size))
        std::abort();
    if (!status && (status.detail.empty() || !entry.outline.empty()))
        std::abort();
    if (entry.name != "kept")
        std::abort();
    return 0;
}
