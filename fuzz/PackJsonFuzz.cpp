// The JSON of `plivet pack` on arbitrary text, then the shape it describes
// through the writer and back through both readers.
#include "shapefiles/AssistReader.h"
#include "shapefiles/OutlineReader.h"
#include "shapefiles/ShapeJson.h"
#include "shapefiles/ShapeWriter.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TShapeContent content;
    const TStatus parsed = ShapeContentFromJson(std::string_view(reinterpret_cast<const char*>(data), size), content);
    if (!parsed) {
        if (parsed.detail.empty())
            std::abort();
        return 0;
    }
    std::vector<uint8_t> bytes;
    const TStatus encoded = EncodeShape(content, bytes);
    if (!encoded) {
        if (encoded.detail.empty())
            std::abort();
        return 0;
    }
    // What the writer accepts, the readers must read back.
    TShapeEntry entry;
    std::vector<std::vector<TPointF>> rings;
    if (!ReadShapeOutline(bytes, entry) || entry.outline.size() != content.outline.size() ||
        entry.holes.size() != content.holes.size())
        std::abort();
    if (!ReadAssistPoints(bytes, rings) || rings.size() != content.assist.size())
        std::abort();
    return 0;
}
