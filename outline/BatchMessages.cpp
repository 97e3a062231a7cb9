#include "BatchMessages.h"

std::string FillMessage(std::string_view pattern, std::string_view path, std::string_view reason)
{
    std::string text;
    text.reserve(pattern.size() + 2 * (path.size() + reason.size()));
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 's' || pattern[i + 1] == 'r')) {
            text += pattern[i + 1] == 's' ? path : reason;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string FinalCountMessage(size_t drawings)
{
    std::string text(kFinalCountPattern);
    const size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(drawings));
    return text;
}
