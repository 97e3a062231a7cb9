#include "PictureFilters.h"

#include "imaging/PictureFormats.h"
#include "imaging/PictureType.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

QString Patterns(std::initializer_list<const char*> endings)
{
    QStringList patterns;
    for (const char* ending : endings)
        patterns << CaseFreePattern(QString::fromLatin1(ending));
    return patterns.join(QLatin1Char(' '));
}

QString Ending(std::string_view ending)
{
    return QString::fromLatin1(ending.data(), static_cast<qsizetype>(ending.size()));
}

QString FormatPatterns(const TPictureFormat& format)
{
    QStringList patterns;
    for (std::string_view ending : format.endings)
        patterns << CaseFreePattern(Ending(ending));
    return patterns.join(QLatin1Char(' '));
}

// A save type's filter: its plain ending first, because the file dialog
// puts the first pattern's ending on the name when the type is chosen;
// then every ending in every letter case, which lists PHOTO.PNG too.
QString SaveFilter(const TPictureFormat& format)
{
    return QStringLiteral("%1 (*.%2 %3)")
        .arg(Ending(format.name), Ending(format.endings.front()), FormatPatterns(format));
}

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

namespace {

// Every picture read, then each format on its own; `extra` ("SVG", its
// endings) joins both.
QString PictureFilterWith(const QString& allName, const QString& extraName, const QString& extraPatterns)
{
    QStringList all;
    QStringList each;
    for (const TPictureFormat& format : PictureFormats()) {
        if (!format.read)
            continue;
        all << FormatPatterns(format);
        each << QStringLiteral("%1 (%2)").arg(Ending(format.name), FormatPatterns(format));
    }
    if (!extraName.isEmpty()) {
        all << extraPatterns;
        each << QStringLiteral("%1 (%2)").arg(extraName, extraPatterns);
    }
    return allName.arg(all.join(QLatin1Char(' '))) + QStringLiteral(";;") + each.join(QStringLiteral(";;"));
}

}  // namespace

QString OpenPictureFilter()
{
    return PictureFilterWith(QCoreApplication::translate("PictureFilters", "Pictures (%1)"), {}, {});
}

QString ShapeSourceFilter()
{
    return PictureFilterWith(QCoreApplication::translate("PictureFilters", "Pictures and SVG files (%1)"),
                             QStringLiteral("SVG"), Patterns({"svg"}));
}

QString ImportShapeFilter()
{
    return QCoreApplication::translate("PictureFilters", "Shapes (%1)").arg(Patterns({"bmp", "wpoly", "wshp"}));
}

TSaveChoice SaveChoiceFor(int32_t type)
{
    // The opened picture's own type first when it is written, else BMP;
    // then PNG, JPEG and BMP in the order the studio always offered them,
    // then every other format written.
    const int32_t first = IsWrittenPictureType(type) ? type : kPictureBmp;
    std::vector<int32_t> order{first, kPicturePng, kPictureJpeg, kPictureBmp};
    for (const TPictureFormat& format : PictureFormats())
        order.push_back(format.type);
    QStringList filters;
    std::vector<int32_t> taken;
    for (int32_t t : order) {
        const TPictureFormat* format = PictureFormatOf(t);
        if (format == nullptr || !format->written || std::find(taken.begin(), taken.end(), t) != taken.end())
            continue;
        taken.push_back(t);
        filters << SaveFilter(*format);
    }
    return {Ending(PictureFormatOf(first)->endings.front()), filters.join(QStringLiteral(";;"))};
}

QString SaveTargetFor(const QString& name, const QString& typeSuffix)
{
    if (IsWrittenPictureType(PictureTypeOf(std::filesystem::path(name.toStdString()))) || typeSuffix.isEmpty())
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
