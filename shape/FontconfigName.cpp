/*
 * Builds a fontconfig pattern from a family and style, escaping each part separately so that only
 * the separators added here act as syntax.
 */
#include "FontconfigName.h"

#include <QRegularExpression>

namespace {

// A family name, foundry or style in a fontconfig name: its separators escaped.
QString FontconfigEscaped(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('-') || c == QLatin1Char(':') || c == QLatin1Char(',') ||
            c == QLatin1Char('='))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

}  // namespace

std::string FontconfigName(const QString& family, const QString& style)
{
    // The greedy first group leaves just the last bracket as foundry: "A [B] [C]" splits into "A
    // [B]" and "C".
    static const QRegularExpression kFoundryTagged(QStringLiteral("^(.+) \\[([^\\]]+)\\]$"));
    QString name = FontconfigEscaped(family);
    if (const QRegularExpressionMatch tagged = kFoundryTagged.match(family); tagged.hasMatch()) {
        // Captures come from the unescaped family, so nothing is escaped twice: "Foo-Bar [Baz]"
        // gives "Foo\-Bar:foundry=Baz".
        name = FontconfigEscaped(tagged.captured(1)) + QStringLiteral(":foundry=") +
               FontconfigEscaped(tagged.captured(2));
    }
    // An empty style adds no element, so the pattern does not constrain it.
    if (!style.isEmpty())
        name += QStringLiteral(":style=") + FontconfigEscaped(style);
    return name.toStdString();
}
