/*
 * Switches the program's language in a fixed order: the core's language first, then the previous
 * call's translators are removed and freed, then Qt's default locale is set and, for Chinese
 * alone, two catalogues are loaded. Qt holds only a pointer to an installed translator, so a
 * function-local static owns them between calls.
 */
#include "ProgramLanguage.h"

#include "imaging/Translate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

// The translators installed on the application, kept for the next switch.
struct TInstalled {
    std::unique_ptr<QTranslator> own;
    std::unique_ptr<QTranslator> qt;
};

TInstalled& Installed()
{
    static TInstalled installed;
    return installed;
}

std::unique_ptr<QTranslator> LoadedTranslator(const QString& file, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    // A catalogue that fails to load is never installed; the null leaves its slot empty, which the
    // next switch skips.
    if (!translator->load(file, folder))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

}  // namespace

void UseProgramLanguage(TLanguage language, const QString& catalogue)
{
    UseLanguage(language);
    TInstalled& installed = Installed();
    for (std::unique_ptr<QTranslator>* translator : {&installed.own, &installed.qt}) {
        if (*translator)
            QCoreApplication::removeTranslator(translator->get());
        translator->reset();
    }
    if (language != TLanguage::kChinese) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return;
    }
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QString suffix = QStringLiteral("_") + QString::fromLatin1(LanguageCode(language));
    installed.own = LoadedTranslator(catalogue + suffix, QStringLiteral(":/i18n"));
    // Qt searches the translator installed last first, so this catalogue is asked before the
    // program's own.
    installed.qt = LoadedTranslator(QStringLiteral("qtbase") + suffix, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
