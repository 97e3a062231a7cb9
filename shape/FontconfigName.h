// The fontconfig name of a font the window lists by Qt's family name and
// style, for the core's text outlines.
#pragma once

#include <QString>

#include <string>

// Qt lists a family that several foundries make as "Family [Foundry]";
// fontconfig names that foundry apart.
std::string FontconfigName(const QString& family, const QString& style);
