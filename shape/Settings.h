// The maker's contact data shown in the About box and the link that buttons
// 1007 (About) and 1037 (main window) open. Fixed for the product; nothing is
// stored between runs.
#pragma once

namespace settings {

inline constexpr const char* kVersion = PLIVET_VERSION_STRING;
inline constexpr const char* kContactNumber = "800 1234 5678";
inline constexpr const char* kContactEmail = "plivet@example.org";
inline constexpr const char* kDownloadLink = "https://example.org/plivet/shapes/";

// The framework's profile key; set once, never written to.
inline constexpr const char* kOrganisation = "Local AppWizard-Generated Applications";

}  // namespace settings
