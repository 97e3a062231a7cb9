/*
 * Picks English or Chinese from the four locale variables. LanguageOfEnvironment reads them and
 * ChooseLanguage decides, comparing only the start of a name, so territory and encoding play no
 * part.
 */
#include "LanguageChoice.h"

#include <cstdlib>
#include <string_view>

namespace {

bool IsSet(const char* value)
{
    return value && *value;
}

enum class TMatch { kNone, kEnglish, kChinese };

TMatch MatchLanguageName(std::string_view name)
{
    if (name.starts_with("zh"))
        return TMatch::kChinese;
    if (name.starts_with("en") || name == "C" || name == "POSIX")
        return TMatch::kEnglish;
    return TMatch::kNone;
}

TLanguage FromMatch(TMatch match)
{
    return match == TMatch::kChinese ? TLanguage::kChinese : TLanguage::kEnglish;
}

// In "fr:zh_CN:en", fr matches nothing and is dropped, and zh_CN ends the search. Empty entries
// match nothing and are passed over.
TMatch FirstKnownInList(std::string_view list)
{
    while (!list.empty()) {
        const size_t colon = list.find(':');
        const TMatch match = MatchLanguageName(list.substr(0, colon));
        if (match != TMatch::kNone)
            return match;
        if (colon == std::string_view::npos)
            break;
        list.remove_prefix(colon + 1);
    }
    return TMatch::kNone;
}

}  // namespace

TLanguage ChooseLanguage(const TLocaleVariables& variables)
{
    const char* locale = IsSet(variables.lcAll)        ? variables.lcAll
                         : IsSet(variables.lcMessages) ? variables.lcMessages
                         : IsSet(variables.lang)       ? variables.lang
                                                       : nullptr;
    // Tested before LANGUAGE, so LC_ALL=C gives English even with LANGUAGE=zh_CN. Only the exact
    // names count: C.UTF-8 goes on to LANGUAGE and, without one, still ends as English.
    if (locale && (std::string_view(locale) == "C" || std::string_view(locale) == "POSIX"))
        return TLanguage::kEnglish;
    if (IsSet(variables.language))
        return FromMatch(FirstKnownInList(variables.language));
    return locale ? FromMatch(MatchLanguageName(locale)) : TLanguage::kEnglish;
}

TLanguage LanguageOfEnvironment()
{
    // The values follow the order of the fields in TLocaleVariables, not their precedence.
    return ChooseLanguage({std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                           std::getenv("LANG")});
}

const char* LanguageCode(TLanguage language)
{
    return language == TLanguage::kChinese ? "zh_CN" : "en";
}
