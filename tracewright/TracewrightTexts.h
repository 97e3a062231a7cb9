// The fixed names of Tracewright. Its window texts are translated with tr()
// where they are shown; the batch run's own messages live with the run
// (outline/BatchMessages.h).
#pragma once

namespace texts {

inline constexpr char kProgramName[] = "Tracewright";  // title of the standard message boxes
inline constexpr char kVersion[] = PLIVET_VERSION_STRING;

}  // namespace texts
