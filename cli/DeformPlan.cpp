/*
 * Turns the inputs, shapes and output setting of a run into a list of tasks, or reports the first
 * mistake and gives back its exit status. The output setting is first sorted into in place,
 * pattern, folder or single name; then each input is paired with each shape, its output name
 * filled in and its type settled from that name. Only when the list is complete are the outputs
 * compared with each other and with the inputs, since a clash can lie between any two tasks. An
 * empty optional means success throughout.
 */
#include "DeformPlan.h"

#include "ExitStatus.h"
#include "OutputNames.h"
#include "SameFile.h"
#include "Streams.h"
#include "WrittenFormats.h"

#include "imaging/PictureFormats.h"
#include "imaging/PictureType.h"
#include "imaging/Translate.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

// The name two paths of one file share, for comparing outputs and inputs.
std::string FileKey(const std::string& path)
{
    // The stream name is kept as it is, so it is not resolved as a file in the current folder.
    if (IsStream(path))
        return path;
    std::error_code error;
    // An output may not exist yet, so the weak form is used: it resolves the part of the path that
    // exists and only tidies the rest. Run from /work, out.png and /work/out.png get one key
    // either way.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
    return error ? path : canonical.string();
}

std::string TaskText(const TDeformTask& task, const std::vector<std::string>& shapeNames)
{
    return Format(Tr("%s with the shape %s"), InputLabel(task.input).c_str(), shapeNames[task.shape].c_str());
}

// The output's type, or the mistake told.
std::optional<int> SettleType(const TDeformOptions& options, TDeformTask& task, TConsole& console)
{
    const int32_t named = IsStream(task.output) ? kPictureUnknown : WrittenTypeOfName(task.output);
    if (named != kPictureUnknown && options.format != kPictureUnknown && named != options.format)
        return console.Usage(Format(Tr("%s: the name ends in .%s but --format asks for %s"), task.output.c_str(),
                                    EndingOfType(named).c_str(), EndingOfType(options.format).c_str()));
    // The name's ending wins over --format, and the check above has already refused a
    // disagreement: a.jpg with --format png stops there, while a name without a known ending takes
    // the format.
    task.type = named != kPictureUnknown ? named : options.format;
    if (task.type == kPictureUnknown && !IsStream(task.output)) {
        // Tells an ending that is known but cannot be written from one that says nothing, so the
        // message gives the right cause.
        const int32_t read = PictureTypeOf(std::filesystem::path(task.output).extension());
        const std::string why = read != kPictureUnknown
                                    ? Format(Tr("%s is not written"), PictureKindText(read).c_str())
                                    : std::string(Tr("the type of picture to write is unknown"));
        return console.Usage(Format(Tr("%s: %s: end the name in %s, or give --format"), task.output.c_str(),
                                    why.c_str(), WrittenFormatsText(".").c_str()));
    }
    return std::nullopt;
}

// Outputs that would meet each other or a picture the run reads.
std::optional<int> CheckOverlaps(const TDeformOptions& options, const std::vector<TDeformTask>& tasks,
                                 const std::vector<std::string>& shapeNames, TConsole& console)
{
    std::map<std::string, const TDeformTask*> inputs;
    // An input used with several shapes appears in several tasks; emplace keeps the first, which
    // is enough to name the file in a message.
    for (const TDeformTask& task : tasks)
        inputs.emplace(FileKey(task.input), &task);
    std::map<std::string, const TDeformTask*> outputs;
    for (const TDeformTask& task : tasks) {
        const std::string key = FileKey(task.output);
        // emplace does not replace an entry, so on a clash `met` is the earlier task and the
        // message can name both. This comes before the stream test below, so two results bound for
        // standard output are refused too.
        const auto [met, fresh] = outputs.emplace(key, &task);
        if (!fresh)
            return console.Usage(Format(Tr("%s and %s would both be written to %s"),
                                        TaskText(*met->second, shapeNames).c_str(), TaskText(task, shapeNames).c_str(),
                                        OutputLabel(task.output).c_str()));
        if (IsStream(task.output))
            continue;  // standard output is never a file read
        if (IsSameFile(task.input, task.output) || key == FileKey(task.input)) {
            if (!options.inPlace)
                return console.Usage(Format(Tr("%s is the picture read; give --in-place to write over it"),
                                            task.output.c_str()));
            // Skips the lookup below, which would find the task's own input and refuse what
            // --in-place allows.
            continue;
        }
        // Holds even with --in-place: with inputs a.png and b.png, the task of a.png may not write
        // b.png, because tasks run side by side and b.png might be read after it was replaced.
        if (const auto read = inputs.find(key); read != inputs.end())
            return console.Usage(Format(Tr("%s would be written over %s, which this run also reads"),
                                        task.output.c_str(), read->second->input.c_str()));
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> PlanDeformTasks(const TDeformOptions& options, const std::vector<std::string>& shapeNames,
                                   TConsole& console, std::vector<TDeformTask>& tasks)
{
    // Counts inputs, not tasks: one "-" with three shapes passes, as RunDeformTasks reads the
    // bytes once and shares them.
    if (std::count(options.inputs.begin(), options.inputs.end(), "-") > 1)
        return console.Usage(Tr("standard input (-) can be read only once"));
    const size_t count = options.inputs.size() * shapeNames.size();
    std::string pattern;
    // An empty output means in place. Several shapes would then write the same file in turn, so
    // they are refused here with advice on what to give instead.
    if (options.output.empty()) {
        if (shapeNames.size() > 1)
            return console.Usage(Tr("--in-place writes one picture over each input: for several shapes give -o "
                                    "with a pattern holding {shape}"));
    } else if (IsPattern(options.output)) {
        pattern = options.output;
    } else if (options.outputIsOption && IsFolder(options.output)) {
        // A folder becomes a pattern, so both forms share the filling step below. A plain name
        // leaves `pattern` empty and can serve one task only.
        pattern = FolderPattern(options.output, shapeNames.size() > 1);
    } else if (count > 1) {
        return console.Usage(Format(Tr("%s names one file for %zu pictures: give a folder (ending in '/') or a "
                                       "pattern with {stem} or {shape}"),
                                    OutputLabel(options.output).c_str(), count));
    }

    // From here on a mistake returns with `tasks` partly filled, so the list is usable only when
    // the result is empty.
    tasks.clear();
    for (const std::string& input : options.inputs) {
        // Shapes vary fastest: inputs a and b with shapes x and y give a-x, a-y, b-x, b-y.
        // RunDeformTasks reports the first failure in this order.
        for (size_t shape = 0; shape < shapeNames.size(); ++shape) {
            TDeformTask task{input, shape, options.output.empty() ? input : options.output};
            if (!pattern.empty()) {
                std::string unknown;
                if (!FillPattern(pattern, OutputFieldsFor(input, shapeNames[shape], options.format), task.output,
                                 unknown))
                    return console.Usage(Format(Tr("unknown field %s in %s: the fields are {stem}, {ext} and "
                                                   "{shape}"),
                                                unknown.c_str(), pattern.c_str()));
                task.makeFolder = true;
            }
            // Must follow the filling of the pattern, as the finished name decides the type.
            if (const std::optional<int> mistake = SettleType(options, task, console))
                return mistake;
            tasks.push_back(std::move(task));
        }
    }
    return CheckOverlaps(options, tasks, shapeNames, console);
}
