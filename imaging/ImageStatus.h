// Outcome of an imaging operation that can fail.
//
// Error rules for the whole imaging library: nothing throws out of it and
// nothing aborts on bad input. Operations that can fail return a TImageStatus:
//   - `message` is the text a window shows to the user, exactly as the
//     product words it (Chinese first, then English). It is empty when the
//     failure is silent for the user.
//   - `detail` is a one-line English reason for logs and the command line;
//     it is set on every failure.
#pragma once

#include <string>
#include <utility>

struct TImageStatus {
    bool ok = true;
    std::string message;
    std::string detail;

    explicit operator bool() const { return ok; }

    static TImageStatus Success() { return {}; }
    static TImageStatus Failure(std::string detail, std::string message = {})
    {
        return TImageStatus{false, std::move(message), std::move(detail)};
    }
};
