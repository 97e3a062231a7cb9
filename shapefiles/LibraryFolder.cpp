#include "LibraryFolder.h"

#include <system_error>

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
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
    if (!std::filesystem::is_directory(beside, error) && std::filesystem::is_directory(installed, error))
        return installed.lexically_normal();
    return beside;
}
