#include "BatchMessages.h"

std::string FillMessage(const char* pattern, std::string_view path, std::string_view reason)
{
    // Every pattern takes the path and at most one more text; printf leaves an unused one alone.
    return Format(Tr(pattern), std::string(path).c_str(), std::string(reason).c_str());
}

std::string NameCollisionMessage(std::string_view first, std::string_view second, std::string_view wpoly)
{
    return Format(Tr("The pictures %s and %s would both write the outline file %s: rename one of them."),
                  std::string(first).c_str(), std::string(second).c_str(), std::string(wpoly).c_str());
}

std::string FinalCountMessage(size_t drawings, std::optional<size_t> shapes)
{
    if (!shapes)
        return Format(TrN("%zu .wpoly outline file written.", "%zu .wpoly outline files written.", drawings),
                      drawings);
    return Format(TrN("%zu .wpoly outline file and %zu .wshp shape written.",
                      "%zu .wpoly outline files and %zu .wshp shapes written.", drawings),
                  drawings, *shapes);
}

std::string PositionText(int x, int y)
{
    // Appended piece by piece: "(" + std::string gives GCC 12 a false
    // -Wrestrict at -O3.
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ')';
    return text;
}
