// The exit statuses of `plivet`, one per kind of failure, so that a script
// can tell a typing mistake from a missing picture or a full disk. The
// manual page lists them (EXIT STATUS); keep both in step.
#pragma once

#include "imaging/Status.h"

enum EExitStatus : int {
    kExitOk = 0,
    kExitFailed = 1,      // anything below does not cover: memory ran out, a thread could not start
    kExitUsage = 2,       // the command line itself is wrong
    kExitUnreadable = 3,  // an input (picture, shape, outline, JSON, folder) cannot be read
    kExitUnwritable = 4,  // an output cannot be written
    kExitRefused = 5,     // a shape or a drawing was read but cannot be used
};

// The status of a failed read: memory running out is not the file's fault.
inline EExitStatus ReadFailureStatus(const TStatus& status)
{
    return status.fault == TFault::kNoMemory ? kExitFailed : kExitUnreadable;
}

// The status of a failed write.
inline EExitStatus WriteFailureStatus(const TStatus& status)
{
    return status.fault == TFault::kNoMemory ? kExitFailed : kExitUnwritable;
}
