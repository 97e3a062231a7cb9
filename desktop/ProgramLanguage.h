// The language of a Qt program, chosen once at start from the environment
// (imaging/LanguageChoice.h) and given to everything that speaks: the
// program's own windows (its .qm catalogue, made from <program>_zh_CN.ts),
// Qt's own dialogs and buttons (qtbase_zh_CN.qm of the Qt translations
// package) and the core's messages (Tr()).
#pragma once

#include "imaging/LanguageChoice.h"

#include <QString>

// Installs the translators of `language` for the catalogue ":/i18n/<catalogue>_zh_CN.qm"
// and for Qt, replacing those a previous call installed, and makes Tr()
// follow. Windows made afterwards speak that language. Needs the QApplication.
void UseProgramLanguage(TLanguage language, const QString& catalogue);
