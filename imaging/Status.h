// TStatus: how every operation of the core libraries (imaging, dirscan,
// shapefiles, engine, outline, authoring) says whether it worked.
//
// The rule, written once for all of them: nothing throws out of a core
// library and nothing aborts on bad input. An operation that can fail
// returns a TStatus (or fills one in its result) holding
//   - `fault`: what failed, as a kind a caller may act on (kNone when ok);
//   - `detail`: why, one line of English for logs and the command line,
//     set on every failure;
//   - `message`: the text a window shows the user, exactly as the product
//     words it (Chinese first, then English); empty when no user sees it.
// The engine's entry points keep their own 1/0 results; where they read a
// file they keep the TStatus of the last read for the front ends.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

enum class TFault : uint8_t {
    kNone,
    kFailed,       // no finer kind applies
    kMissing,      // no file or folder of that name
    kNotRegular,   // a folder, pipe, device or socket where a file was wanted
    kTooLarge,     // over the size this kind of file may have
    kSystem,       // the system refused an open, read, write or rename
    kBadContent,   // the bytes are not a file of the expected kind
    kBadDepth,     // a picture's bits per pixel are not supported
    kBadSize,      // a picture's sides are outside the allowed range
    kTruncated,    // the data ends before what its headers announce
    kNoMemory,
};

struct TStatus {
    TFault fault = TFault::kNone;
    std::string detail;
    std::string message;

    bool ok() const { return fault == TFault::kNone; }
    explicit operator bool() const { return ok(); }

    static TStatus Success() { return {}; }
    static TStatus Failure(std::string detail, std::string message = {})
    {
        return Failure(TFault::kFailed, std::move(detail), std::move(message));
    }
    static TStatus Failure(TFault fault, std::string detail, std::string message = {})
    {
        return TStatus{fault, std::move(detail), std::move(message)};
    }
};
