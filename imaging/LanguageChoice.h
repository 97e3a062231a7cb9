// Which language the programs speak, chosen from the environment once at
// start: Simplified Chinese under a zh* locale, English otherwise.
//
// The choice follows gettext's order of variables but needs no generated
// locale: LANG=zh_CN.UTF-8 gives Chinese even where that locale was never
// made with locale-gen (glibc would fall back to the C locale and English).
#pragma once

enum class TLanguage { kEnglish, kChinese };

// The message variables as the environment holds them; null when unset.
struct TLocaleVariables {
    const char* language = nullptr;    // LANGUAGE: a priority list "zh_CN:en"
    const char* lcAll = nullptr;       // LC_ALL
    const char* lcMessages = nullptr;  // LC_MESSAGES
    const char* lang = nullptr;        // LANG
};

// The first of LC_ALL, LC_MESSAGES, LANG that is set and not empty names the
// locale. A locale of "C" or "POSIX" asks for untranslated texts (English),
// as `LC_ALL=C command` does everywhere. Otherwise LANGUAGE, when set, is
// read in order and its first language that has texts (zh*, or en*/C for
// English) wins; a list naming none of them gives English, as with gettext.
// Without LANGUAGE the locale decides.
TLanguage ChooseLanguage(const TLocaleVariables& variables);

// ChooseLanguage over this process's environment.
TLanguage LanguageOfEnvironment();

// "zh_CN" or "en": the suffix of translation files (shape_zh_CN.qm).
const char* LanguageCode(TLanguage language);
