// plivet make-shape INPUT OUTPUT.wshp [--centre X,Y]
// plivet make-shape --text STRING [--font FILE|NAME] OUTPUT.wshp [--centre X,Y]
#include "Commands.h"

#include "ExitStatus.h"
#include "OptionValues.h"
#include "ProgressLine.h"

#include "authoring/MakeShape.h"
#include "imaging/Translate.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = N_(
    "usage: plivet make-shape INPUT OUTPUT.wshp [--centre X,Y]\n"
    "       plivet make-shape --text STRING [--font FILE|NAME] OUTPUT.wshp [--centre X,Y]\n"
    "\n"
    "Makes a shape in one step from:\n"
    "  - a picture with transparency (PNG, ...): the shape is its opaque part;\n"
    "  - an SVG file: the region it paints;\n"
    "  - a picture without transparency: dark marks on light paper, either a\n"
    "    closed line (the shape is the region inside it) or a filled dark\n"
    "    region; clean drawings, scans and photos of drawings on paper alike;\n"
    "  - a letter, digit, sign or short word in a font (--text); the default\n"
    "    font is DejaVu Sans Bold.\n"
    "Specks are dropped, small gaps in a line closed; holes (A, O, 8, a ring)\n"
    "are kept. Of several pieces the largest is used and the others are named.\n"
    "Where the picture cannot follow a narrow notch to its tip, the tip is\n"
    "masked: it shows the background, and the shape keeps its edge.\n"
    "Nothing is written when the shape cannot be made; the message says where\n"
    "and what to do.\n"
    "\n"
    "  --centre X,Y   the shape's centre, in the input's pixels (for an SVG file\n"
    "                 its own units, for a text its drawing with the longer side\n"
    "                 560 pixels and 20 round it); otherwise a red dot in the\n"
    "                 picture, or a centre chosen for the shape\n"
    "  --text STRING  make the shape from a text instead of a file\n"
    "  --font FILE|NAME  the text's font: a font file or an installed font's\n"
    "                 name (fc-list lists them), e.g. \"DejaVu Serif:bold\"\n");

// What make-shape was asked to do.
struct TMakeShapeOptions {
    std::string input;   // a picture or SVG file; empty with a text
    std::string text;    // a letter, digit, sign or short word
    std::string font;    // a font file or name for the text; empty for the default
    std::string output;  // the .wshp to write
    std::optional<double> centreX, centreY;  // in the input's pixels
};

// Splits at the first comma and writes the options only once both numbers are accepted, so a
// refused value leaves both unset. "12.5,40" gives 12.5 and 40; "1,2,3" is refused because the
// second number ends at the next comma, and "12, 40" because from_chars does not skip the space.
bool ParseCentre(const std::string& given, TMakeShapeOptions& options)
{
    const char* text = given.c_str();
    const char* comma = std::strchr(text, ',');
    // Without a comma there is no second number to point at: comma + 1 below needs a real
    // position.
    if (!comma)
        return false;
    double x = 0.0, y = 0.0;
    const char* end = text + std::strlen(text);
    const auto [xEnd, xError] = std::from_chars(text, comma, x);
    const auto [yEnd, yError] = std::from_chars(comma + 1, end, y);
    // from_chars reports success as soon as a prefix is a number, so the end pointers must be
    // checked as well: "12px,40" reads 12 and stops at the p, short of the comma.
    if (xError != std::errc() || yError != std::errc() || xEnd != comma || yEnd != end)
        return false;
    options.centreX = x;
    options.centreY = y;
    return true;
}

// The returned pointer belongs to the status's own string, so it may be used only while that
// status lives unchanged.
const char* UserText(const TStatus& status)
{
    return status.message.empty() ? status.detail.c_str() : status.message.c_str();
}

// A file that cannot be read is the input's fault; any other refusal is the shape's.
int FindFailureStatus(const TStatus& status)
{
    if (status.fault == TFault::kFailed)
        return kExitRefused;
    return ReadFailureStatus(status);
}

// The shape made and written, with the progress line showing each stage;
// the line is gone when this returns.
TMadeShape MakeShowingStages(TConsole& console, const TShapeSource& source, const std::string& what,
                             const std::optional<TVec2>& centre, const std::string& output)
{
    TProgressLine progress(console);
    progress.Step(Format(Tr("%s: finding the shape"), what.c_str()));
    TCompileOptions options;
    // This callback and the next hold references to the progress line and to the name, so they may
    // be called only until this function returns.
    options.onStep = [&](const char* step) { progress.Step(Format(Tr("%s: %s"), what.c_str(), step)); };
    const TMakeProgress stages = [&](TMakeStage stage) {
        // The line changes only at this stage; at any other it keeps the text it last showed.
        if (stage == TMakeStage::kChecking)
            progress.Step(Format(Tr("%s: checking the outline"), what.c_str()));
        return true;
    };
    return MakeShapeFile(source, centre, output, stages, options);
}

// Makes the shape and says what was done; the exit status.
int MakeShape(const TMakeShapeOptions& options, TConsole& console)
{
    TShapeSource source;
    source.file = options.input;
    source.text = options.text;
    source.font = options.font;
    // The name used for the source in every message: the path as typed, or the text in double
    // quotes, so that a text A appears as "A" and is not taken for a file.
    const std::string what = options.text.empty() ? options.input : "\"" + options.text + "\"";
    std::optional<TVec2> centre;
    // TVec2 needs both coordinates. ParseCentre sets them together, so either both are there or
    // the centre stays empty and is left to MakeShapeFile.
    if (options.centreX && options.centreY)
        centre = TVec2{*options.centreX, *options.centreY};
    const TMadeShape made = MakeShowingStages(console, source, what, centre, options.output);
    // The stages are tested in the order they happen, because the failing one decides the exit
    // status and the name that is blamed. All three branches take the reason from made.status, not
    // from the stage's own status.
    if (!made.found.status)
        return console.FailOn(FindFailureStatus(made.status), what, UserText(made.status));
    // Running out of memory says nothing about the shape, so it ends with kExitFailed; every other
    // compile failure counts as a refusal of the shape.
    if (!made.compiled.status)
        return console.FailOn(made.status.fault == TFault::kNoMemory ? kExitFailed : kExitRefused, what,
                              UserText(made.status));
    // Finding and compiling have both succeeded by now, so what is left is treated as a failure to
    // write and is reported against the output path instead of the source.
    if (!made.status)
        return console.FailOn(WriteFailureStatus(made.status), options.output, made.status.detail);
    // The shape file is already written at this point; quiet drops only the report.
    if (console.quiet())
        return kExitOk;
    std::printf("%s\n", Format(Tr("%s: made from %s, %zu bytes"), options.output.c_str(), what.c_str(),
                               made.compiled.bytes.size())
                            .c_str());
    // The order matters: a centre given on the command line is named first, even if the picture
    // has a red dot as well.
    const char* from = centre ? Tr("as given") : made.found.centreMarked ? Tr("from the red dot") : Tr("chosen for the shape");
    // The coordinates are rounded for display only: 279.6 is printed as 280.
    std::printf("  %s\n", Format(Tr("centre (%.0f, %.0f), %s"), made.centre.x, made.centre.y, from).c_str());
    // The count is passed twice, once for TrN to choose between singular and plural and once to
    // fill in the %zu.
    if (!made.found.holes.empty())
        std::printf("  %s\n", Format(TrN("kept %zu hole", "kept %zu holes", made.found.holes.size()),
                                     made.found.holes.size())
                                  .c_str());
    for (const std::string& note : made.found.notes)
        std::printf("  %s\n", note.c_str());
    for (const std::string& note : made.compiled.notes)
        std::printf("  %s\n", note.c_str());
    for (const TLeftOutPiece& piece : made.found.leftOut)
        std::printf("  %s\n", Format(Tr("left out: %s"), piece.description.c_str()).c_str());
    // printf only fills a buffer, so a full disk or closed pipe may first show when it is flushed.
    // The exit status then reports the lost output although the shape file exists.
    return std::fflush(stdout) == 0 ? kExitOk : kExitUnwritable;
}

struct TMakeShapeText {
    std::string text, font, centre;
    // The options themselves, kept beside their values so that RunMakeShape can ask whether each
    // was given. They are null until AddMakeShapeCommand registers them.
    CLI::Option *textOption = nullptr, *centreOption = nullptr;
};

int RunMakeShape(TCommandRun& run, const TMakeShapeText& given)
{
    TMakeShapeOptions options;
    const bool fromText = Given(*given.textOption);
    // With --text the words between the options are the output alone, otherwise the input and then
    // the output; CheckOperands holds the run to this list.
    const std::vector<std::string> names =
        fromText ? std::vector<std::string>{"OUTPUT.wshp"} : std::vector<std::string>{"INPUT", "OUTPUT.wshp"};
    if (Given(*given.centreOption) && !ParseCentre(given.centre, options))
        return BadValue(run.console, *given.centreOption, given.centre);
    if (const std::optional<int> status = CheckOperands(run, names))
        return *status;
    options.text = given.text;
    options.font = given.font;
    // Indexing and back() rely on the operand check above. From "a.png b.wshp" the input is a.png
    // and the output b.wshp; with --text the single operand is the output.
    options.input = fromText ? "" : run.operands[0];
    options.output = run.operands.back();
    return MakeShape(options, run.console);
}

}  // namespace

void AddMakeShapeCommand(TCommandLine& line)
{
    // The values are filled in when the command line is parsed, after this function has returned.
    // The command body holds a share of the struct, which keeps it alive until then.
    auto given = std::make_shared<TMakeShapeText>();
    CLI::App& app = line.Add({"make-shape", N_("make a shape from a picture, an SVG file or a text"), kUsage},
                             [given](TCommandRun& run) { return RunMakeShape(run, *given); });
    given->textOption = AddValue(app, "--text", given->text, N_("a letter, digit, sign or short word"));
    AddValue(app, "--font", given->font, N_("a font file or name"));
    given->centreOption = AddValue(app, "--centre", given->centre, N_("two numbers X,Y"));
}
