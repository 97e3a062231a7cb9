// For the windows' tests: every label and button whose text does not fit
// the room its widget has, in the language and at the scale factor the test
// runs with.
#pragma once

#include <QStringList>

class QWidget;

// One line per text cut off ("Apply: needs 80 x 20, has 60 x 20"); widgets
// hidden from `window` are skipped. Empty when every text fits.
QStringList CutTexts(const QWidget& window);
