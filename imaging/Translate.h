// Texts in the user's language, for the core libraries and `plivet`.
//
// Every text a user reads is written in English in the source and passed
// through Tr(); the catalogue of the chosen language gives it back
// translated, or unchanged when the language has no entry for it. The
// catalogues are gettext .po files (po/zh_CN.po), compiled into the
// programs, so no locale needs to be installed. A test fails when a Tr()
// text of the sources has no entry in every catalogue.
//
// The windows translate their own texts with Qt's tr(); the core's texts
// they show come through here, so both follow the same language choice
// (LanguageChoice.h), made once at the start of each program with
// UseLanguage().
//
// Tr() returns a pointer to a string that lives as long as the program: the
// argument itself or the catalogue's entry. Texts with numbers or names are
// translated as a pattern first, then filled in (printf style), so the
// catalogue holds one entry per pattern: Format(Tr("%s: not a picture"), path).
// A translation that puts the fields in another order numbers them: "%2$s".
#pragma once

#include "LanguageChoice.h"

#include <string>

// format_arg: the compiler checks Format(Tr("%d ..."), n) against the English pattern.
const char* Tr(const char* english) __attribute__((format_arg(1)));

// Singular or plural pattern by n, as the language counts.
const char* TrN(const char* singular, const char* plural, unsigned long n) __attribute__((format_arg(1)));

// Marks a text to translate later, where it is stored in a table before it
// is shown: {"deform", N_("warp a picture")} ... Tr(command.summary).
constexpr const char* N_(const char* english)
{
    return english;
}

// printf-style filling of a translated pattern.
std::string Format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// The language Tr() translates into from now on; English until called. Set
// once at start, before any thread that translates runs.
void UseLanguage(TLanguage language);
TLanguage CurrentLanguage();
