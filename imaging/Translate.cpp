/*
 * Keeps the chosen language and its catalogue as a pair that UseLanguage() sets together and Tr()
 * and TrN() only read, without a lock. A lookup that finds no catalogue or no entry falls back to
 * the English argument, so it does not return null for a text given.
 */
#include "Translate.h"

#include "MessageCatalogue.h"

#include <cstdarg>
#include <cstdio>
#include <optional>
#include <span>

// The compiled po/zh_CN.po, made by the build.
std::span<const uint8_t> ChineseCatalogueBytes();

namespace {

// The one piece of process-wide state of the translations: which catalogue
// Tr() reads, chosen once at start.
const TMessageCatalogue* g_catalogue = nullptr;
TLanguage g_language = TLanguage::kEnglish;

const TMessageCatalogue* ChineseCatalogue()
{
    // Parsed on the first request for Chinese and kept until the process ends, so the pointer
    // stays valid. A failed parse gives null, and texts stay English.
    static const std::optional<TMessageCatalogue> catalogue = TMessageCatalogue::FromMo(ChineseCatalogueBytes());
    return catalogue ? &*catalogue : nullptr;
}

// Chinese has one form whatever the number; English two.
size_t PluralForm(TLanguage language, unsigned long n)
{
    return language == TLanguage::kChinese ? 0 : (n == 1 ? 0 : 1);
}

}  // namespace

void UseLanguage(TLanguage language)
{
    g_language = language;
    g_catalogue = language == TLanguage::kChinese ? ChineseCatalogue() : nullptr;
}

TLanguage CurrentLanguage()
{
    return g_language;
}

const char* Tr(const char* english)
{
    const char* translated = g_catalogue ? g_catalogue->Find(english) : nullptr;
    return translated ? translated : english;
}

const char* TrN(const char* singular, const char* plural, unsigned long n)
{
    const size_t form = PluralForm(g_language, n);
    const char* translated = g_catalogue ? g_catalogue->Find(singular, form) : nullptr;
    if (translated)
        return translated;
    return n == 1 ? singular : plural;
}

std::string Format(const char* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures. It uses up its argument list, hence the copy.
    int size = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::string text;
    if (size > 0) {
        // One byte more for the terminator: "abc" measures 3, needs 4, and is cut back to 3.
        text.resize(size_t(size) + 1);
        std::vsnprintf(text.data(), text.size(), pattern, args);
        text.resize(size_t(size));
    }
    va_end(args);
    return text;
}
