#include "Translate.h"

#include <cstdarg>
#include <cstdio>

const char* Tr(const char* english)
{
    return english;
}

const char* TrN(const char* singular, const char* plural, unsigned long n)
{
    return n == 1 ? singular : plural;
}

std::string Format(const char* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    va_list copy;
    va_copy(copy, args);
    int size = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::string text;
    if (size > 0) {
        text.resize(size_t(size) + 1);
        std::vsnprintf(text.data(), text.size(), pattern, args);
        text.resize(size_t(size));
    }
    va_end(args);
    return text;
}
