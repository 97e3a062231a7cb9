/*
 * Checks which language is picked for messages from the environment's locale settings, and which
 * code stands for each language. The rules live in a table of settings and expected languages, and
 * a single loop puts each row through ChooseLanguage. The calls take the values as arguments, so
 * the tests neither read nor change the real environment.
 */
#include "imaging/LanguageChoice.h"

#include <gtest/gtest.h>

namespace {

// The rows fill `variables` in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG; nullptr means unset.
struct TChoiceCase {
    const char* what;
    TLocaleVariables variables;
    TLanguage expected;
};

// LANGUAGE is a colon list read left to right: in "fr:de:zh_CN:en" the first two have no
// catalogue, so zh_CN wins. A list with no known language gives English and does not fall back to
// LANG.
TEST(LanguageChoice, FollowsTheMessageVariablesInGettextOrder)
{
    constexpr TLanguage en = TLanguage::kEnglish;
    constexpr TLanguage zh = TLanguage::kChinese;
    const TChoiceCase cases[] = {
        {"nothing set", {}, en},
        {"LANG Chinese, not generated or not", {nullptr, nullptr, nullptr, "zh_CN.UTF-8"}, zh},
        {"LANG Taiwanese Chinese", {nullptr, nullptr, nullptr, "zh_TW"}, zh},
        {"LANG English", {nullptr, nullptr, nullptr, "en_US.UTF-8"}, en},
        {"LANG French: no catalogue", {nullptr, nullptr, nullptr, "fr_FR.UTF-8"}, en},
        {"LC_MESSAGES over LANG", {nullptr, nullptr, "zh_CN.UTF-8", "en_US.UTF-8"}, zh},
        {"LC_ALL over LC_MESSAGES", {nullptr, "en_GB.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8"}, en},
        {"an empty variable counts as unset", {"", "", "", "zh_CN.UTF-8"}, zh},
        {"LANGUAGE over the locale", {"zh_CN:en", nullptr, nullptr, "en_US.UTF-8"}, zh},
        {"LANGUAGE's first known language wins", {"fr:de:zh_CN:en", nullptr, nullptr, "en_US.UTF-8"}, zh},
        {"LANGUAGE English first", {"en_GB:zh_CN", nullptr, nullptr, "zh_CN.UTF-8"}, en},
        {"LANGUAGE naming no shipped language", {"fr:de", nullptr, nullptr, "zh_CN.UTF-8"}, en},
        {"LANGUAGE without a locale", {"zh_CN", nullptr, nullptr, nullptr}, zh},
        {"LC_ALL=C asks for English over LANGUAGE", {"zh_CN", "C", nullptr, "zh_CN.UTF-8"}, en},
        {"LANG=POSIX likewise", {"zh_CN", nullptr, nullptr, "POSIX"}, en},
        {"C.UTF-8 lets LANGUAGE speak", {"zh_CN", nullptr, nullptr, "C.UTF-8"}, zh},
        {"a language name is a prefix, not a substring", {nullptr, nullptr, nullptr, "ezh"}, en},
    };
    for (const TChoiceCase& c : cases)
        EXPECT_EQ(ChooseLanguage(c.variables), c.expected) << c.what;
}

// The spelling must match exactly, region and case included: "zh_CN", but plain "en".
TEST(LanguageChoice, CodesNameTheTranslationFiles)
{
    EXPECT_STREQ(LanguageCode(TLanguage::kChinese), "zh_CN");
    EXPECT_STREQ(LanguageCode(TLanguage::kEnglish), "en");
}

}  // namespace
