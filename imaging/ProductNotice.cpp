#include "ProductNotice.h"

#include "Translate.h"

const char* CopyrightLine()
{
    return "Copyright (C) 2026 The Plivet developers";
}

const char* LicenceNotice()
{
    // The adjacent literals form one catalogue key, so a change to any line needs the same change
    // in the catalogues.
    return Tr("License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.");
}

std::string VersionNotice(const char* program)
{
    return std::string(program) + " " + PLIVET_VERSION_STRING + "\n" + CopyrightLine() + "\n" + LicenceNotice() + "\n";
}
