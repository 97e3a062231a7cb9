/*
 * Loads and stores the studio's remembered choices through a QSettings object supplied by the
 * caller. Reading starts from a default TStudioChoices and checks the numbers against their
 * ranges, while writing stores the fields as they are. Both functions must use the same keys, or a
 * choice would not survive a restart.
 */
#include "StudioChoices.h"

#include <QSettings>

namespace {

// Both limits are allowed. A missing key, text that is no number or a value out of range gives
// `fallback` and is not clamped: an angle of 361 yields the default, not 360.
int InRange(const QSettings& settings, const QString& key, int low, int high, int fallback)
{
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

}  // namespace

TStudioChoices ReadStudioChoices(QSettings& settings)
{
    TStudioChoices choices;
    choices.shape = settings.value(QStringLiteral("shape")).toString();
    choices.angle = InRange(settings, QStringLiteral("angle"), 0, 360, choices.angle);
    choices.horizontal = settings.value(QStringLiteral("horizontal"), false).toBool();
    choices.red = InRange(settings, QStringLiteral("colour/red"), 0, 255, choices.red);
    choices.green = InRange(settings, QStringLiteral("colour/green"), 0, 255, choices.green);
    choices.blue = InRange(settings, QStringLiteral("colour/blue"), 0, 255, choices.blue);
    choices.openFolder = settings.value(QStringLiteral("folders/open")).toString();
    choices.saveFolder = settings.value(QStringLiteral("folders/save")).toString();
    choices.geometry = settings.value(QStringLiteral("window/geometry")).toByteArray();
    choices.recent = settings.value(QStringLiteral("recent")).toStringList();
    return choices;
}

void WriteStudioChoices(QSettings& settings, const TStudioChoices& choices)
{
    settings.setValue(QStringLiteral("shape"), choices.shape);
    settings.setValue(QStringLiteral("angle"), choices.angle);
    settings.setValue(QStringLiteral("horizontal"), choices.horizontal);
    settings.setValue(QStringLiteral("colour/red"), choices.red);
    settings.setValue(QStringLiteral("colour/green"), choices.green);
    settings.setValue(QStringLiteral("colour/blue"), choices.blue);
    settings.setValue(QStringLiteral("folders/open"), choices.openFolder);
    settings.setValue(QStringLiteral("folders/save"), choices.saveFolder);
    settings.setValue(QStringLiteral("window/geometry"), choices.geometry);
    settings.setValue(QStringLiteral("recent"), choices.recent);
    // Writes the pending changes out now instead of leaving that to the event loop or the
    // QSettings destructor.
    settings.sync();
}
