// The name filters of the studio's file dialogs. File names on Linux keep
// their letter case, and a dialog's patterns match it exactly: every
// pattern here spells out both cases of each letter ("*.[jJ][pP][gG]"), so
// PHOTO.JPG and Photo.Jpeg are listed like photo.jpg. A filter is
// "Name (patterns)"; several are separated by ";;".
#pragma once

#include <QString>

#include <cstdint>

// "*.[jJ][pP][gG]" for "jpg".
QString CaseFreePattern(const QString& ending);

// The pictures Open lists: every format read (imaging's table of formats),
// all of them first, then each on its own.
QString OpenPictureFilter();

// What New shape from picture lists: every picture read and SVG files, all
// of them first, then each format on its own.
QString ShapeSourceFilter();

// What Import shape lists: drawings, outlines and shapes.
QString ImportShapeFilter();

struct TSaveChoice {
    QString suffix;  // added to a name typed without extension
    QString filter;  // the filters, the opened picture's own type first
};

// The save dialog's filters for a picture of type `type` (PictureType.h):
// every format written, the picture's own type first when it is written.
TSaveChoice SaveChoiceFor(int32_t type);

// The file Save writes for the name a save dialog gave and the ending of
// the file type chosen in it: a name ending as a picture type Save writes
// keeps it (the name says the format); any other gets the chosen ending
// added, so "rose" and "rose.txt" with PNG chosen become rose.png and
// rose.txt.png.
QString SaveTargetFor(const QString& name, const QString& typeSuffix);

// The ending a filter's first pattern stands for, in small letters: "jpg"
// for "JPG (*.[jJ][pP][gG] ...)"; empty when there is none.
QString SuffixOfFilter(const QString& filter);
