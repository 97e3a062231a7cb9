// Why a drawing did not load, in the chosen language, for the run's message:
// the loader's own message names the rules but not which one the file broke.
#pragma once

#include <filesystem>
#include <string>

// Reads the file's headers again (the file is untrusted: nothing past what it
// holds is read) and names the first rule it breaks: a BMP, 24 or 32 bits per
// pixel, 600 by 600 pixels, all its pixels present ("600 by 601 pixels, must
// be 600 by 600").
std::string DrawingLoadReason(const std::filesystem::path& drawing);
