// plivet make-shape INPUT OUTPUT.wshp [--centre X,Y]
// plivet make-shape --text STRING [--font FILE|NAME] OUTPUT.wshp [--centre X,Y]
#include "MakeShapeCommand.h"

#include "ArgumentParser.h"
#include "authoring/MakeShape.h"
#include "imaging/Translate.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr char kUsage[] =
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
    "Nothing is written when the shape cannot be made; the message says where\n"
    "and what to do.\n"
    "\n"
    "  --centre X,Y   the shape's centre, in the input's pixels (for an SVG file\n"
    "                 its own units, for a text its drawing with the longer side\n"
    "                 560 pixels and 20 round it); otherwise a red dot in the\n"
    "                 picture, or a centre chosen for the shape\n"
    "  --text STRING  make the shape from a text instead of a file\n"
    "  --font FILE|NAME  the text's font: a font file or an installed font's\n"
    "                 name (fc-list lists them), e.g. \"DejaVu Serif:bold\"\n";

bool ParseCentre(const char* text, TMakeShapeOptions& options)
{
    const char* comma = std::strchr(text, ',');
    if (!comma)
        return false;
    double x = 0.0, y = 0.0;
    const char* end = text + std::strlen(text);
    const auto [xEnd, xError] = std::from_chars(text, comma, x);
    const auto [yEnd, yError] = std::from_chars(comma + 1, end, y);
    if (xError != std::errc() || yError != std::errc() || xEnd != comma || yEnd != end)
        return false;
    options.centreX = x;
    options.centreY = y;
    return true;
}

bool HasTextOption(int argc, char** argv)
{
    for (int i = 0; i < argc; ++i)
        if (std::string_view(argv[i]) == "--text")
            return true;
    return false;
}

const char* UserText(const TStatus& status)
{
    return status.message.empty() ? status.detail.c_str() : status.message.c_str();
}

}  // namespace

int MakeShape(const TMakeShapeOptions& options)
{
    TShapeSource source;
    source.file = options.input;
    source.text = options.text;
    source.font = options.font;
    const std::string what = options.text.empty() ? options.input : "\"" + options.text + "\"";
    std::optional<TVec2> centre;
    if (options.centreX && options.centreY)
        centre = TVec2{*options.centreX, *options.centreY};
    const TMadeShape made = MakeShapeFile(source, centre, options.output);
    if (!made.status) {
        std::fprintf(stderr, "plivet make-shape: %s: %s\n", what.c_str(), UserText(made.status));
        return 1;
    }
    std::printf("%s\n", Format(Tr("%s: made from %s, %zu bytes"), options.output.c_str(), what.c_str(),
                               made.compiled.bytes.size())
                            .c_str());
    const char* from = centre ? Tr("as given") : made.found.centreMarked ? Tr("from the red dot") : Tr("chosen for the shape");
    std::printf("  %s\n", Format(Tr("centre (%.0f, %.0f), %s"), made.centre.x, made.centre.y, from).c_str());
    if (!made.found.holes.empty())
        std::printf("  %s\n", Format(TrN("kept %zu hole", "kept %zu holes", made.found.holes.size()),
                                     made.found.holes.size())
                                  .c_str());
    for (const std::string& note : made.found.notes)
        std::printf("  %s\n", note.c_str());
    for (const TLeftOutPiece& piece : made.found.leftOut)
        std::printf("  %s\n", Format(Tr("left out: %s"), piece.description.c_str()).c_str());
    return 0;
}

int RunMakeShape(int argc, char** argv)
{
    TMakeShapeOptions options;
    const char* input = nullptr;
    const char* output = nullptr;
    TArgumentParser parser("make-shape", kUsage);
    if (!HasTextOption(argc, argv))
        parser.Positional("INPUT", input);
    parser.Positional("OUTPUT.wshp", output);
    parser.Option("--text", "a letter, digit, sign or short word", options.text);
    parser.Option("--font", "a font file or name", options.font);
    parser.Option("--centre", "two numbers X,Y", [&options](const char* text) { return ParseCentre(text, options); });
    if (const std::optional<int> status = parser.Parse(argc, argv))
        return *status;
    options.input = input ? input : "";
    options.output = output;
    return MakeShape(options);
}
