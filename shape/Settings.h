// Fixed facts of the product that the studio shows: its version (from the
// project's CMake version) and its licence notice; and the organisation
// under which QSettings keeps the user's choices.
#pragma once

#include <QtGlobal>

namespace settings {

inline constexpr const char* kVersion = PLIVET_VERSION_STRING;
// Translated where it is shown (the About box's context).
inline constexpr const char* kLicence = QT_TRANSLATE_NOOP(
    "CAboutDlg",
    "GPL-3.0-or-later. Plivet is free software: you may redistribute it and/or modify it under the terms of the "
    "GNU General Public License, version 3 or (at your option) any later version. It comes with no warranty.");

inline constexpr const char* kOrganisation = "plivet";

}  // namespace settings
