// Fixed facts of the product that the studio shows: its version (from the
// project's CMake version) and its licence. Nothing is stored between runs.
#pragma once

namespace settings {

inline constexpr const char* kVersion = PLIVET_VERSION_STRING;
inline constexpr const char* kLicence = "All rights reserved (no licence has been granted yet)";

// The framework's profile key; set once, never written to.
inline constexpr const char* kOrganisation = "Local AppWizard-Generated Applications";

}  // namespace settings
