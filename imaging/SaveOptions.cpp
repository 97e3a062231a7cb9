/*
 * Checks quality before PNG level and words only the first value out of range; quality is checked
 * even when `lossless` is set.
 */
#include "SaveOptions.h"

std::string SaveOptionsProblem(const TSaveOptions& options)
{
    if (options.quality < 1 || options.quality > 100)
        return "JPEG and WebP quality " + std::to_string(options.quality) + " is not in 1 to 100";
    if (options.pngLevel < 0 || options.pngLevel > 9)
        return "PNG compression level " + std::to_string(options.pngLevel) + " is not in 0 to 9";
    return {};
}
