/*
 * Finds the program's folder through the /proc/self/exe link and derives the library folders from
 * it or from the environment. Nothing is created, and the user's folder is returned without
 * looking at the disk.
 */
#include "LibraryFolder.h"

#include <cstdlib>
#include <system_error>

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // The error_code overload makes an unreadable link an empty path instead of an exception.
    if (error)
        return {};
    return program.parent_path();
}

std::filesystem::path StudioLibraryFolder()
{
    const std::filesystem::path program = ProgramFolder();
    const std::filesystem::path beside = program / "Plivet";
    const std::filesystem::path installed = program / ".." / "share" / "plivet" / "Plivet";
    std::error_code error;
    // For a program in /usr/bin the normalised result is /usr/share/plivet/Plivet.
    if (!std::filesystem::is_directory(beside, error) && std::filesystem::is_directory(installed, error))
        return installed.lexically_normal();
    return beside;
}

std::filesystem::path UserLibraryFolder()
{
    // A relative XDG_DATA_HOME is invalid and is ignored, as the base
    // directory rules say.
    const char* data = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (data != nullptr && std::filesystem::path(data).is_absolute()) {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        // An empty HOME counts as unset; joined as it is, it would give a path relative to the
        // working directory.
        if (home == nullptr || *home == '\0')
            return {};
        base = std::filesystem::path(home) / ".local" / "share";
    }
    return base / "plivet" / "Plivet";
}
