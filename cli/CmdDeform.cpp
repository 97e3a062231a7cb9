// plivet deform IN OUT --shape S [options]
// plivet deform IN... -o DIR|PATTERN --shape S [--shape S2 ...] [options]
#include "Commands.h"

#include "DeformBatch.h"
#include "DeformOptions.h"
#include "DeformPlan.h"
#include "ExitStatus.h"
#include "OptionValues.h"
#include "WrittenFormats.h"
#include "ShapeChoice.h"

#include "imaging/Translate.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage = N_(
    "usage: plivet deform IN OUT --shape S [OPTIONS]\n"
    "       plivet deform IN... -o FOLDER/ --shape S [--shape S2 ...] [OPTIONS]\n"
    "       plivet deform IN... -o PATTERN --shape S [OPTIONS]\n"
    "       plivet deform IN... --in-place --shape S [OPTIONS]\n"
    "\n"
    "Warps each picture IN (BMP, PNG, JPEG, WebP, HEIC, AVIF, TIFF or GIF) into\n"
    "each shape and writes the result, as the studio's Apply and Save do. The\n"
    "type written follows the output's ending: .bmp, .png or .webp (alpha kept:\n"
    "transparent outside the shape) or .jpg (.jpeg, .jpe); --format decides\n"
    "where the name says nothing (standard output: the picture's own type).\n"
    "IN and OUT may be - for standard input and output. Pictures are warped\n"
    "several at a time; one that fails is named and the others go on.\n"
    "\n"
    "  --shape S         a .wshp file, or the name of a shape in the library;\n"
    "                    given again, one output per picture and shape\n"
    "  -o, --output O    where the results go: a folder (one that exists, or a\n"
    "                    name ending in /) gets FOLDER/{stem}.{ext}, or\n"
    "                    {stem}-{shape}.{ext} with several shapes; a pattern\n"
    "                    names each output by its fields {stem} (the picture's\n"
    "                    name without its ending), {ext} (the output's ending)\n"
    "                    and {shape}; missing folders are made\n"
    "  --format F        bmp, png, jpg or webp: the type of outputs whose name\n"
    "                    has no ending of its own (-, patterns with {ext})\n"
    "  --quality Q       JPEG and WebP quality, 1 (smallest) to 100 (best); 75\n"
    "  --lossless        WebP without loss (--quality then plays no part)\n"
    "  --png-level L     PNG compression, 0 (fastest) to 9 (smallest); 3\n"
    "  -j, --jobs N      pictures warped at a time (default: one per core)\n"
    "  --in-place        write each result over its picture (refused otherwise)\n"
    "  -n, --no-clobber  keep outputs that exist and skip their pictures\n"
    "  --angle A         turn the picture around the shape, whole degrees (0)\n"
    "  --horizontal      lay the picture's detail out horizontally\n"
    "  --vertical        lay it out vertically (the default)\n"
    "  --background C    background colour as six hex digits (FFFFFF)\n"
    "  --bmp L           BMP layout: 24 bits (default), 32, or 32a with alpha\n"
    "  --library DIR     the library folder for names (default: the shipped\n"
    "                    one, then the user's own, whose shape wins a shared name)\n"
    "  --reference       map with the straightforward single-threaded loop the\n"
    "                    parallel mapper is checked against (same bytes, slower)\n"
    "\n"
    "On a terminal a progress line on standard error shows each step, or the\n"
    "pictures done and the time left; -q leaves only the errors. With -v the\n"
    "two timing lines of each picture go to standard error.\n");

// The options as typed; converted and checked by ReadOptions.
struct TDeformText {
    std::vector<std::string> shapes;
    std::string output, library, angle, background, bmp, jobs, format, quality, pngLevel;
    bool horizontal = false, vertical = false, reference = false, inPlace = false, noClobber = false, lossless = false;
    CLI::Option *outputOption = nullptr, *libraryOption = nullptr, *angleOption = nullptr,
                *backgroundOption = nullptr, *bmpOption = nullptr, *jobsOption = nullptr, *formatOption = nullptr,
                *qualityOption = nullptr, *pngLevelOption = nullptr;
};

std::optional<int32_t> BmpLayoutOf(std::string_view text)
{
    if (text == "24") return TPictureDoc::kBmp24;
    if (text == "32") return TPictureDoc::kBmp32;
    if (text == "32a") return TPictureDoc::kBmp32Alpha;
    return std::nullopt;
}

// The pictures and the output: with -o or --in-place every operand is a
// picture; otherwise the operands are IN and OUT.
std::optional<int> ReadOperands(TCommandRun& run, const TDeformText& text, TDeformOptions& options)
{
    options.outputIsOption = Given(*text.outputOption);
    std::vector<std::string> missing;
    if (options.outputIsOption || options.inPlace) {
        if (options.outputIsOption && options.inPlace)
            return run.console.Usage(Tr("--in-place and -o cannot go together"));
        options.inputs = run.operands;
        options.output = text.output;
        if (options.inputs.empty())
            missing.push_back("IN");
    } else {
        if (run.operands.size() > 2)
            return run.console.Usage(Format(Tr("unexpected argument '%s' (several pictures need -o FOLDER/ or -o "
                                               "PATTERN)"),
                                            run.operands[2].c_str()));
        for (size_t i = run.operands.size(); i < 2; ++i)
            missing.push_back(i == 0 ? "IN" : "OUT");
        if (run.operands.size() == 2) {
            options.inputs = {run.operands[0]};
            options.output = run.operands[1];
        }
    }
    if (text.shapes.empty())
        missing.push_back("--shape");
    if (!missing.empty())
        return run.console.Usage(Format(Tr("missing %s"), ListText(missing).c_str()));
    return std::nullopt;
}

// The values of the options, converted; a mistake is told and its status returned.
std::optional<int> ReadOptions(TCommandRun& run, const TDeformText& text, TDeformOptions& options)
{
    TConsole& console = run.console;
    options.inPlace = text.inPlace;
    options.noClobber = text.noClobber;
    options.reference = text.reference;
    options.horizontal = text.horizontal && !text.vertical ? 1 : 0;
    options.shapes = text.shapes;
    for (const std::string& shape : text.shapes) {
        if (shape.empty())
            return console.Usage(Format(Tr("%s needs %s"), "--shape", Tr("a .wshp file or the name of a shape")));
    }
    options.library = text.library;
    if (Given(*text.libraryOption) && text.library.empty())
        return BadValue(console, *text.libraryOption, text.library);
    if (Given(*text.angleOption)) {
        const std::optional<uint32_t> angle = ParseWholeNumber(text.angle, 10, 360);
        if (!angle)
            return BadValue(console, *text.angleOption, text.angle);
        options.angle = int32_t(*angle);
    }
    if (Given(*text.backgroundOption)) {
        options.background = text.background.size() == 6 ? ParseWholeNumber(text.background, 16, 0xFFFFFF) : std::nullopt;
        if (!options.background)
            return BadValue(console, *text.backgroundOption, text.background);
    }
    if (Given(*text.bmpOption)) {
        const std::optional<int32_t> layout = BmpLayoutOf(text.bmp);
        if (!layout)
            return BadValue(console, *text.bmpOption, text.bmp);
        options.bmpOption = *layout;
    }
    if (Given(*text.jobsOption)) {
        const std::optional<uint32_t> jobs = ParseWholeNumber(text.jobs, 10, 1024);
        if (!jobs || *jobs == 0)
            return BadValue(console, *text.jobsOption, text.jobs);
        options.jobs = *jobs;
    }
    if (Given(*text.formatOption) && (options.format = WrittenTypeOfEnding(text.format)) == kPictureUnknown)
        return BadValue(console, *text.formatOption, text.format);
    if (Given(*text.qualityOption)) {
        const std::optional<uint32_t> quality = ParseWholeNumber(text.quality, 10, 100);
        if (!quality || *quality == 0)
            return BadValue(console, *text.qualityOption, text.quality);
        options.save.quality = int32_t(*quality);
    }
    if (Given(*text.pngLevelOption)) {
        const std::optional<uint32_t> level = ParseWholeNumber(text.pngLevel, 10, 9);
        if (!level)
            return BadValue(console, *text.pngLevelOption, text.pngLevel);
        options.save.pngLevel = int32_t(*level);
    }
    options.save.lossless = text.lossless;
    return ReadOperands(run, text, options);
}

int RunDeform(TCommandRun& run, const TDeformText& text)
{
    TDeformOptions options;
    if (const std::optional<int> mistake = ReadOptions(run, text, options))
        return *mistake;

    // Mistakes of the command line first: they need no file read.
    std::vector<std::string> shapeNames;
    for (const std::string& choice : options.shapes)
        shapeNames.push_back(ShapeNameOfChoice(choice));
    std::vector<TDeformTask> tasks;
    if (const std::optional<int> mistake = PlanDeformTasks(options, shapeNames, run.console, tasks))
        return *mistake;

    std::vector<TShapeEntry> shapes;
    std::string failed;
    if (const TStatus chosen = ChooseShapes(options.shapes, options.library, shapes, failed); !chosen)
        return run.console.FailOn(ReadFailureStatus(chosen), failed, chosen.detail);
    return RunDeformTasks(tasks, shapes, options, run.console);
}

}  // namespace

void AddDeformCommand(TCommandLine& line)
{
    auto t = std::make_shared<TDeformText>();
    CLI::App& app = line.Add({"deform", N_("warp pictures into shapes and save them"), kUsage},
                             [t](TCommandRun& run) { return RunDeform(run, *t); });
    AddValues(app, "--shape", t->shapes, N_("a .wshp file or the name of a shape"));
    t->outputOption = AddValue(app, "-o,--output", t->output, N_("a file, a folder or a pattern"));
    t->libraryOption = AddValue(app, "--library", t->library, N_("a folder"));
    t->angleOption = AddValue(app, "--angle", t->angle, N_("whole degrees from 0 to 360"));
    t->backgroundOption = AddValue(app, "--background", t->background, N_("six hex digits RRGGBB"));
    t->bmpOption = AddValue(app, "--bmp", t->bmp, N_("24, 32 or 32a"));
    t->jobsOption = AddValue(app, "-j,--jobs", t->jobs, N_("a number of pictures from 1 to 1024"));
    // Named from the table of formats when the command line is made, in the user's language.
    t->formatOption = AddValue(app, "--format", t->format, "")->type_name(WrittenFormatsText());
    t->qualityOption = AddValue(app, "--quality", t->quality, N_("a whole number from 1 to 100"));
    t->pngLevelOption = AddValue(app, "--png-level", t->pngLevel, N_("a whole number from 0 to 9"));
    app.add_flag("--lossless", t->lossless);
    app.add_flag("--horizontal", t->horizontal);
    app.add_flag("--vertical", t->vertical);
    app.add_flag("--reference", t->reference);
    app.add_flag("--in-place", t->inPlace);
    app.add_flag("-n,--no-clobber", t->noClobber);
}
