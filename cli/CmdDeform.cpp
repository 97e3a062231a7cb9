// plivet deform IN OUT --shape FILE.wshp|NAME [options]
#include "DeformCommand.h"

#include "ArgumentParser.h"
#include "ShapeChoice.h"

#include "imaging/BackgroundColour.h"
#include "outline/DebugLines.h"
#include "engine/DeformEngine.h"
#include "engine/DeformRun.h"
#include "imaging/PictureDoc.h"
#include "imaging/PictureFormats.h"
#include "imaging/PictureType.h"
#include "shapefiles/ShapeLibraryLoader.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kUsage[] =
    "usage: plivet deform IN OUT --shape FILE.wshp|NAME [--angle 0..360]\n"
    "                    [--horizontal | --vertical] [--background RRGGBB]\n"
    "                    [--bmp 24|32|32a] [--library DIR] [--reference]\n"
    "\n"
    "Warps the picture IN (BMP, PNG or JPEG) into a shape and writes OUT, as\n"
    "the studio's Apply and Save do. The type of OUT follows its ending:\n"
    ".bmp, .png or .webp (alpha kept: transparent outside the shape) or .jpg\n"
    "(.jpeg, .jpe).\n"
    "\n"
    "  --shape S       a .wshp file, or the name of a shape in the library\n"
    "  --angle A       turn the picture around the shape, whole degrees (0)\n"
    "  --horizontal    lay the picture's detail out horizontally\n"
    "  --vertical      lay it out vertically (the default)\n"
    "  --background C  background colour as six hex digits (FFFFFF)\n"
    "  --bmp L         BMP layout: 24 bits (default), 32, or 32a with alpha\n"
    "  --library DIR   the library folder for NAME (default: the shipped one,\n"
    "                  then the user's own, whose shape wins a shared name)\n"
    "  --reference     map with the straightforward single-threaded loop the\n"
    "                  parallel mapper is checked against (same bytes, slower)\n"
    "\n"
    "The two timing lines go to standard error, and the mapping's progress\n"
    "too when standard error is a terminal.\n";

// The defaults stand for what was not given: null paths let the parser see an unfilled place, an
// empty `library` means the default folders, and no `background` leaves the engine's colour alone.
struct TDeformArguments {
    const char* input = nullptr;
    const char* output = nullptr;
    std::string shape;
    std::string library;
    int32_t angle = 0;
    int32_t horizontal = 0;
    std::optional<uint32_t> background;
    int32_t bmpOption = TPictureDoc::kBmp24;
    bool reference = false;
};

// Shows the mapping's progress on one line of the terminal while it runs.
class TProgressLine {
public:
    // Only a reference is kept, so `progress` must outlive this object.
    explicit TProgressLine(const TDeformProgress& progress) : progress_(progress), thread_([this] { Show(); }) {}
    ~TProgressLine()
    {
        {
            // done_ changes under the mutex so that Show() cannot test it, miss the notify and
            // then sleep out its full wait. The join must come before the line is blanked, or a
            // late print could put the percentage back.
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
        std::fputs("\r                         \r", stderr);
    }
    // The thread holds `this`, so the object must stay where it was built.
    TProgressLine(const TProgressLine&) = delete;
    TProgressLine& operator=(const TProgressLine&) = delete;

private:
    void Show()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // wait_for returns false on each 200 ms timeout, which runs the body, and true once done_
        // is set, which ends the loop. A mapping that ends within the first wait therefore prints
        // nothing.
        while (!wake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return done_; })) {
            // Relaxed loads are enough, as the two counts are only shown and guard no other data.
            // A total of 0 is skipped to avoid dividing by it; 50 of 200 rays prints 25%, and
            // fractions are cut off.
            const int64_t total = progress_.raysTotal.load(std::memory_order_relaxed);
            const int64_t done = progress_.raysDone.load(std::memory_order_relaxed);
            if (total > 0)
                std::fprintf(stderr, "\rmapping %3d%%", static_cast<int>(done * 100 / total));
        }
    }

    const TDeformProgress& progress_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;  // last: starts once the rest is ready
};

std::optional<int32_t> ParseBmpOption(std::string_view text)
{
    if (text == "24") return TPictureDoc::kBmp24;
    if (text == "32") return TPictureDoc::kBmp32;
    if (text == "32a") return TPictureDoc::kBmp32Alpha;
    return std::nullopt;
}

int Fail(const char* what, const std::string& reason)
{
    // Exit status 1 is for work that failed; wrong arguments end with 2 from the parser.
    std::fprintf(stderr, "plivet deform: %s: %s\n", what, reason.c_str());
    return 1;
}

// Empty when the command should run; otherwise the exit status to end with.
std::optional<int> ParseArguments(int argc, char** argv, TDeformArguments& a)
{
    TArgumentParser parser("deform", kUsage);
    parser.Positional("IN", a.input);
    parser.Positional("OUT", a.output);
    parser.Option("--shape", "a .wshp file or the name of a shape", a.shape);
    parser.Require("--shape");
    parser.Option("--library", "a folder", a.library);
    parser.Option("--angle", "whole degrees from 0 to 360", [&a](const char* text) {
        const std::optional<uint32_t> angle = ParseWholeNumber(text, 10, 360);
        a.angle = int32_t(angle.value_or(0));
        return angle.has_value();
    });
    parser.Option("--background", "six hex digits RRGGBB", [&a](const char* text) {
        // The length is checked here because ParseWholeNumber takes shorter numbers too: "FFF"
        // would pass as 0xFFF. "00FF80" gives 0x00FF80, and no six hex digits can exceed the
        // limit.
        a.background = std::strlen(text) == 6 ? ParseWholeNumber(text, 16, 0xFFFFFF) : std::nullopt;
        return a.background.has_value();
    });
    parser.Option("--bmp", "24, 32 or 32a", [&a](const char* text) {
        const std::optional<int32_t> option = ParseBmpOption(text);
        a.bmpOption = option.value_or(TPictureDoc::kBmp24);
        return option.has_value();
    });
    // Both flags set the same field, so the later one on the command line wins.
    parser.Flag("--horizontal", [&a] { a.horizontal = 1; });
    parser.Flag("--vertical", [&a] { a.horizontal = 0; });
    parser.Flag("--reference", a.reference);
    return parser.Parse(argc, argv);
}

bool NamesAFile(const std::string& shape)
{
    // A slash is enough to mean a file: "./heart" is read from disk, while plain "heart" is looked
    // up in the library.
    return HasShapeEnding(shape) || shape.find('/') != std::string::npos;
}

// Fills the engine's library with the one named shape and makes it current.
bool ChooseShape(const TDeformArguments& a, TDeformEngine& engine, std::string& reason)
{
    // The engine's shape list must be empty on entry: a name counts as found when the list is no
    // longer empty, and index 0 is what gets selected below. Whenever this returns false, `reason`
    // holds the text to print.
    if (NamesAFile(a.shape)) {
        TShapeEntry entry;
        const TStatus status = ReadShapeEntry(std::filesystem::absolute(a.shape), entry);
        if (!status) {
            reason = a.shape + ": " + status.detail;
            return false;
        }
        engine.shapes.push_back(std::move(entry));
    } else {
        const std::vector<std::filesystem::path> folders = LibraryFoldersOr(a.library);
        std::vector<TShapeEntry> library;
        std::vector<std::string> skipped;
        if (!LoadLibrariesFor(folders, library, skipped, reason)) {
            reason = FolderListText(folders) + ": " + reason;
            return false;
        }
        // Searched from the end: the user's shape wins over a shipped one of the same name.
        for (auto s = library.rbegin(); s != library.rend(); ++s) {
            if (s->name == a.shape) {
                // Moved out of the local library, which is dropped on return. The break keeps the
                // engine's list to one shape and the moved-from entry out of further comparisons.
                engine.shapes.push_back(std::move(*s));
                break;
            }
        }
        if (engine.shapes.empty()) {
            reason = "no shape named '" + a.shape + "' in " + FolderListText(folders) + " (see 'plivet shapes')";
            return false;
        }
    }
    // A shape that was read without error can still be refused here; anything but 1 counts as
    // failure.
    if (engine.SelectShape(0) != 1) {
        reason = a.shape + ": " + engine.LastLoadStatus().detail;
        return false;
    }
    return true;
}

std::string ReasonOf(const TStatus& status)
{
    return status.detail.empty() ? status.message : status.detail;
}

}  // namespace

int RunDeform(int argc, char** argv)
{
    TDeformArguments a;
    // Past this check input and output are non-null, because both places are required.
    if (const std::optional<int> status = ParseArguments(argc, argv, a))
        return *status;

    // Refuse an unknown output type before any work: Save would otherwise
    // write a BMP under another name.
    if (!IsWrittenPictureType(PictureTypeOf(a.output)))
        return Fail(a.output, "the output must end in .bmp, .png, .jpg, .jpeg, .jpe or .webp");

    TDeformEngine engine;
    std::string reason;
    if (!ChooseShape(a, engine, reason))
        return Fail("shape", reason);

    TPictureDoc doc;
    const TStatus loaded = doc.LoadFile(a.input);
    if (!loaded)
        return Fail(a.input, ReasonOf(loaded));

    // After the document exists: constructing one resets the shared colour.
    engine.angle = a.angle;
    engine.horizontal = a.horizontal;
    // The colour is held by the engine and by a shared setting, and both are changed together.
    // Without the option neither is touched here.
    if (a.background) {
        engine.backgroundColour = *a.background;
        SetBackgroundColour(*a.background);
    }

    // The result has the source's size, since RunDeformation gets one width and height for both
    // buffers.
    if (!doc.AllocResult(doc.width, doc.height))
        return Fail(a.input, "not enough memory for the result");
    if (a.reference)
        engine.mapPath = TMapPath::Reference;
    TDeformProgress progress;
    // Declared after `progress`, so that an early exit joins the thread before the counters go
    // away. The line is made only for a terminal, which keeps its carriage returns out of
    // redirected output.
    std::optional<TProgressLine> progressLine;
    if (isatty(STDERR_FILENO)) {
        engine.progress = &progress;
        progressLine.emplace(progress);
    }
    const TDeformRunResult run =
        RunDeformation(engine, engine.fullSet, doc.width, doc.height, doc.source.data(), doc.result.data());
    // Joins the thread and blanks the line first, so that the messages below do not land in the
    // middle of it.
    progressLine.reset();
    DebugLine("GenerateAssistPolyline_Dis time = " + std::to_string(run.generateMs) + ".");
    // A failed mapping returns here, before anything is saved to OUT.
    if (!run.mapped)
        return Fail("shape", a.shape + ": " + run.status.detail);
    DebugLine("MapAllPixels time = " + std::to_string(run.mapMs) + " ms.");

    doc.bmpOption = a.bmpOption;
    const TStatus saved = doc.Save(a.output);
    if (!saved)
        return Fail(a.output, ReasonOf(saved));
    return 0;
}
