// The batch run of the outline tool: every BMP drawing below a folder becomes
// a .wpoly outline file beside it.
//
// The run is the same for the window and the command line; what differs is
// passed in as a TBatchEnvironment. It stops at the first drawing that fails
// and shows one message naming it; a complete run shows the number of files.
// Nothing throws; every failure ends in a message.
#pragma once

#include "dirscan/DirScanner.h"
#include "OutlineDoc.h"
#include "TraceRandom.h"
#include "imaging/Status.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class TMessageBox {
    Prompt,    // caption "提示", OK button, no icon: a drawing that failed
    Standard,  // titled with the program's name, OK button
};

// Why a run stopped, for a caller that tells the kinds apart (plivet's exit status).
enum class TBatchStop {
    kNone,         // not a stop: the final count
    kNoFolder,     // the folder is not there
    kNoDrawings,   // the folder holds no drawing
    kUnreadable,   // a drawing cannot be opened or read
    kRefused,      // a drawing breaks a rule, or its outline makes no shape
    kUnwritable,   // an outline file cannot be written
};

struct TBatchMessage {
    std::string text;
    TMessageBox box = TMessageBox::Standard;
    TBatchStop stop = TBatchStop::kNone;
};

// What the hook sees of a drawing whose .wpoly has just been written.
struct TTracedDrawing {
    const std::filesystem::path& drawing;
    const std::filesystem::path& wpoly;
    const TOutlineDoc& doc;
};

// What a run did, for a window that lists it: the drawings it found, the
// outline files it wrote, and how far it came (drawings past `reached` were
// not looked at).
struct TBatchReport {
    std::vector<std::filesystem::path> drawings;
    std::vector<std::filesystem::path> outlines;
    size_t reached = 0;      // drawings taken up, the one that stopped the run included
    bool cancelled = false;  // stopped by `stopRequested`
};

struct TBatchEnvironment {
    std::function<void(const TBatchMessage&)> show;  // none: messages are dropped
    TSeedSource seeds;                                // none: the tick count
    // Called after each .wpoly is written; a failure stops the run with a
    // message naming the drawing and the status's detail.
    std::function<TStatus(const TTracedDrawing&)> afterWrite;
    // afterWrite makes a .wshp shape of each outline: its failures are shape
    // failures and the final count also counts shapes.
    bool makesShapes = false;
    // Told before each drawing: its index in the listing, their number, its path.
    std::function<void(size_t index, size_t count, const std::filesystem::path& drawing)> starting;
    // Asked before each drawing; true stops the run there without a message.
    std::function<bool()> stopRequested;
    TBatchReport* report = nullptr;  // filled as the run goes, when given
};

// Runs over the drawings below resourceDir (made absolute, so messages carry
// full paths). Reuses the caller's document and scanner, which keep what the
// run left. True when every drawing was written; false when the run stopped.
// Two drawings that would write the same outline file stop the run before
// any drawing is traced.
bool GenerateWpolyFiles(const std::filesystem::path& resourceDir, TOutlineDoc& doc, TDirScanner& scanner,
                        const TBatchEnvironment& environment);

// The output beside the drawing: the file name with ASCII capitals made small,
// a final "bmp" dropped, "wpoly" appended (Heart.BMP gives heart.wpoly). None
// when the whole path is 5 characters or fewer.
std::optional<std::filesystem::path> WpolyPathFor(const std::filesystem::path& drawing);
