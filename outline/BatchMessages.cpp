#include "BatchMessages.h"

std::string FillFields(std::string_view pattern, std::initializer_list<std::pair<char, std::string_view>> fields)
{
    std::string text;
    text.reserve(pattern.size() + 64);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const std::pair<char, std::string_view>* field = nullptr;
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            for (const auto& f : fields)
                if (f.first == pattern[i + 1])
                    field = &f;
        }
        if (field) {
            text += field->second;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string FillMessage(std::string_view pattern, std::string_view path, std::string_view reason)
{
    return FillFields(pattern, {{'s', path}, {'r', reason}});
}

std::string FinalCountMessage(size_t drawings, std::optional<size_t> shapes)
{
    const std::string made = std::to_string(drawings);
    if (!shapes)
        return FillFields(kFinalCountPattern, {{'d', made}});
    return FillFields(kFinalCountWithShapesPattern, {{'d', made}, {'e', std::to_string(*shapes)}});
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
