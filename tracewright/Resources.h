// Tracewright's compiled-in pictures.
#pragma once

#include <QIcon>

QIcon ProgramIcon();  // icon 128, at 16, 32, 48 and 128 pixels
