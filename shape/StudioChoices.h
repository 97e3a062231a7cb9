// The studio's choices kept between runs with QSettings: read once when the
// window starts, written once when it closes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QSettings;

struct TStudioChoices {
    QString shape;  // the current shape's file; empty or gone: the first shape
    int angle = 0;
    bool horizontal = false;
    int red = 255, green = 255, blue = 255;
    QString openFolder;  // where the last picture was opened from
    QString saveFolder;  // where the last result was saved
    QByteArray geometry;  // the window's, as QWidget::saveGeometry gives it
    QStringList recent;   // recent pictures, the latest first
};

// Values outside their ranges fall back to the defaults.
TStudioChoices ReadStudioChoices(QSettings& settings);
void WriteStudioChoices(QSettings& settings, const TStudioChoices& choices);
