// What every program of the product says about itself: the copyright and
// the licence (GPL-3.0-or-later, as the CGAL parts it links require), for
// --version and the About boxes alike, in the user's language.
#pragma once

#include <string>

// "Copyright (C) YEAR The Plivet developers"
const char* CopyrightLine();

// The licence and the warranty, three lines without a final line feed.
const char* LicenceNotice();

// The whole --version text of `program`: "NAME VERSION", the copyright line
// and the licence notice, one a line, as GNU programs print it (help2man
// reads it for the manual page).
std::string VersionNotice(const char* program);
