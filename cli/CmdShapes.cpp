// plivet shapes [--library DIR]
#include "Commands.h"

#include "ExitStatus.h"
#include "OptionValues.h"
#include "ShapeChoice.h"

#include "imaging/Translate.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = N_(
    "usage: plivet shapes [--library DIR]\n"
    "\n"
    "Lists the shapes of the library in the studio's order: name and path,\n"
    "one a line. Files that cannot be read are named on standard error.\n"
    "\n"
    "  --library DIR  the library folder (default: the shipped library, then\n"
    "                 the user's own in $XDG_DATA_HOME/plivet/Plivet)\n");

int RunShapes(TCommandRun& run, const std::string& library)
{
    if (const std::optional<int> status = CheckOperands(run, {}))
        return *status;
    const std::vector<std::filesystem::path> folders = LibraryFoldersOr(library);
    std::vector<TShapeEntry> shapes;
    std::vector<std::string> skipped;
    std::string reason;
    // The result is kept instead of tested at once, so that the skipped files are named even when
    // loading as a whole fails.
    const bool loaded = LoadLibrariesFor(folders, shapes, skipped, reason);
    for (const std::string& s : skipped)
        run.console.Note(Format(Tr("skipped %s"), s.c_str()));
    // The failure is reported against the whole list of folders, since more than one may have been
    // searched.
    if (!loaded)
        return run.console.FailOn(kExitUnreadable, FolderListText(folders), reason);
    // A tab separates name from path, so names with spaces can still be split from their paths by
    // a script.
    for (const TShapeEntry& s : shapes)
        std::printf("%s\t%s\n", s.name.c_str(), s.path.c_str());
    // Flushing brings out write errors still hidden in the buffer, so a list cut short does not
    // end with kExitOk.
    return std::fflush(stdout) == 0 ? kExitOk : kExitUnwritable;
}

}  // namespace

void AddShapesCommand(TCommandLine& line)
{
    // Parsing fills this string after the function has returned; the command body's share keeps it
    // alive.
    auto library = std::make_shared<std::string>();
    CLI::App& app = line.Add({"shapes", N_("list the shapes of the library"), kUsage},
                             [library](TCommandRun& run) { return RunShapes(run, *library); });
    AddValue(app, "--library", *library, N_("a folder"));
}
