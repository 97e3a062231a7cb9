#include "PictureFilters.h"

#include "imaging/PictureType.h"

#include <QCoreApplication>
#include <QStringList>

#include <filesystem>

namespace {

QString Patterns(std::initializer_list<const char*> endings)
{
    QStringList patterns;
    for (const char* ending : endings)
        patterns << CaseFreePattern(QString::fromLatin1(ending));
    return patterns.join(QLatin1Char(' '));
}

// A save type's filter: its plain ending first, because the file dialog
// puts the first pattern's ending on the name when the type is chosen;
// then every letter case, which lists PHOTO.PNG too.
QString SaveFilter(const char* name, std::initializer_list<const char*> endings)
{
    return QStringLiteral("%1 (*.%2 %3)").arg(QLatin1String(name), QLatin1String(*endings.begin()), Patterns(endings));
}

QString BmpFilter() { return SaveFilter("BMP", {"bmp"}); }
QString PngFilter() { return SaveFilter("PNG", {"png"}); }
QString JpegFilter() { return SaveFilter("JPG", {"jpg", "jpeg", "jpe"}); }

}  // namespace

QString CaseFreePattern(const QString& ending)
{
    QString pattern = QStringLiteral("*.");
    for (const QChar c : ending) {
        if (c.isLetter() && c.toLower() != c.toUpper())
            pattern += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            pattern += c;
    }
    return pattern;
}

QString OpenPictureFilter()
{
    return QStringLiteral("BMP PNG JPG (%1)").arg(Patterns({"bmp", "png", "jpg", "jpeg", "jpe"}));
}

QString ImportShapeFilter()
{
    return QCoreApplication::translate("PictureFilters", "Shapes (%1)").arg(Patterns({"bmp", "wpoly", "wshp"}));
}

TSaveChoice SaveChoiceFor(int32_t type)
{
    const QString separator = QStringLiteral(";;");
    if (type == kPicturePng)
        return {QStringLiteral("png"), PngFilter() + separator + JpegFilter() + separator + BmpFilter()};
    if (type == kPictureJpeg)
        return {QStringLiteral("jpg"), JpegFilter() + separator + PngFilter() + separator + BmpFilter()};
    return {QStringLiteral("bmp"), BmpFilter() + separator + PngFilter() + separator + JpegFilter()};
}

QString SaveTargetFor(const QString& name, const QString& typeSuffix)
{
    if (PictureTypeOf(std::filesystem::path(name.toStdString())) != kPictureUnknown || typeSuffix.isEmpty())
        return name;
    return name + QLatin1Char('.') + typeSuffix;
}

QString SuffixOfFilter(const QString& filter)
{
    const qsizetype start = filter.indexOf(QStringLiteral("*."));
    if (start < 0)
        return {};
    QString suffix;
    bool inSet = false;
    bool setTaken = false;
    for (qsizetype i = start + 2; i < filter.size(); ++i) {
        const QChar c = filter[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char(')'))
            break;
        if (c == QLatin1Char('[')) {
            inSet = true;
            setTaken = false;
        } else if (c == QLatin1Char(']')) {
            inSet = false;
        } else if (!inSet || !setTaken) {
            // A set "[jJ]" stands for one letter: its first.
            suffix += c.toLower();
            setTaken = inSet;
        }
    }
    return suffix;
}
