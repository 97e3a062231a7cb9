/*
 * Turns one user file into a .wshp in the library folder, by a route chosen from the file's
 * ending: a .bmp is traced and then compiled, a .wpoly is compiled directly, and a .wshp is parsed
 * as a check and then copied. ImportShape first checks the source and makes the folder, so the
 * routes rely on both being there. Each route returns a TShapeImport holding either the target
 * path or a message for the user.
 */
#include "ShapeImport.h"

#include "shapefiles/AssistReader.h"
#include "outline/BatchRun.h"
#include "shapefiles/OutlineReader.h"
#include "imaging/RegularFile.h"
#include "imaging/ReplacingFile.h"
#include "authoring/ShapeCompiler.h"
#include "shapefiles/ShapeLayout.h"
#include "imaging/Translate.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Changes A to Z alone, whatever the locale, so bytes of non-ASCII names pass through as they are.
char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// "Star.BMP" gives ".bmp"; a name without an extension gives an empty string, which matches no
// route in ImportShape.
std::string LowerEnding(const fs::path& path)
{
    std::string ending = path.extension().string();
    for (char& c : ending)
        c = AsciiLower(c);
    return ending;
}

TShapeImport Failed(const fs::path& source, const std::string& reason)
{
    return TShapeImport{false, {},
                        Format(Tr("Cannot import the shape %s: %s"), source.string().c_str(), reason.c_str())};
}

TCompileOptions ImportCompileOptions()
{
    TCompileOptions options;
    options.checks.softScores = false;  // the hard checks decide, as for a traced drawing
    return options;
}

// Replaces every occurrence of `from` in `text` with `to`.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // An empty `from` is found at every position, so the loop below would never end.
    if (from.empty())
        return text;
    // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
    // again: "a" to "aa" turns "aba" into "aabaa".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A folder of its own below the system's temporary folder, removed with the object.
class TScratchFolder {
public:
    TScratchFolder()
    {
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "plivet-import-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in `pattern`, so path_ is set after the
        // call. On failure path_ stays empty, which ImportDrawing tests for.
        if (!error && ::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~TScratchFolder()
    {
        std::error_code error;
        if (!path_.empty())
            fs::remove_all(path_, error);
    }
    // A copy would remove the folder while the other object still uses it.
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

TShapeImport ImportDrawing(const fs::path& source, const fs::path& target)
{
    // The batch run traces every drawing of a folder: give it a folder
    // holding this one drawing only.
    const TScratchFolder scratch;
    std::error_code error;
    const fs::path drawing = scratch.Path() / source.filename();
    // The empty test comes first: without a scratch folder `drawing` is a bare file name, and the
    // copy would land in the current directory.
    if (scratch.Path().empty() || !fs::copy_file(source, drawing, error))
        return Failed(source, Tr("cannot make a working copy of the drawing"));

    std::string said;
    bool compiled = false;
    TBatchEnvironment environment;
    // Each message overwrites the one before, so `said` ends up with the last.
    environment.show = [&said](const TBatchMessage& message) { said = message.text; };
    // Compiles straight from the traced outline into the library while the scratch folder still
    // exists. `compiled` stays false when the run never gets here, so success needs both the run's
    // result and this flag.
    environment.afterWrite = [&target, &compiled](const TTracedDrawing& traced) {
        const TStatus status = CompileWpolyFile(traced.wpoly, target, ImportCompileOptions()).status;
        compiled = status.ok();
        return status;
    };
    TOutlineDoc doc;
    TDirScanner scanner;
    if (!GenerateWpolyFiles(scratch.Path(), doc, scanner, environment) || !compiled) {
        // The run names its working copy; the user knows the drawing by its own path.
        return TShapeImport{false, {}, ReplaceAll(said, drawing.string(), source.string())};
    }
    return TShapeImport{true, target, {}};
}

TShapeImport ImportOutline(const fs::path& source, const fs::path& target)
{
    const TCompileResult result = CompileWpolyFile(source, target, ImportCompileOptions());
    if (!result.status)
        return Failed(source, result.status.detail);
    return TShapeImport{true, target, {}};
}

TShapeImport CopyShape(const fs::path& source, const fs::path& target)
{
    std::vector<uint8_t> bytes;
    if (const TStatus read = ReadRegularFile(source, kMaxShapeFileBytes, bytes); !read)
        return Failed(source, read.detail);
    // Both halves must read, or the studio could list a shape it cannot use.
    TShapeEntry entry;
    // `entry` and `assist` are filled just to prove that the bytes parse; neither is used
    // afterwards.
    if (const TStatus outline = ReadShapeOutline(bytes, entry); !outline)
        return Failed(source, outline.detail);
    std::vector<TPolyline> assist;
    if (const TStatus spokes = ReadAssistPolylines(bytes, assist); !spokes)
        return Failed(source, spokes.detail);
    // Writes the very bytes checked above instead of reading the source again. A failure here
    // names the target, as the source was read without trouble.
    if (const TStatus written = ReplaceFile(target, bytes); !written)
        return Failed(target, written.detail);
    return TShapeImport{true, target, {}};
}

}  // namespace

// Just the last extension is dropped: "star.v2.bmp" becomes "star.v2.wshp". Sources that differ
// only in their ending share one target.
fs::path ImportedShapePath(const fs::path& source, const fs::path& library)
{
    return library / (source.stem().string() + ".wshp");
}

TShapeImport ImportShape(const fs::path& source, const fs::path& library)
{
    std::error_code error;
    if (!fs::is_regular_file(source, error))
        return Failed(source, Tr("no such file"));
    if (library.empty())
        return Failed(source, Tr("no place for the user's shape library (neither XDG_DATA_HOME nor HOME is set)"));
    fs::create_directories(library, error);
    // Decides by the folder's presence rather than by the error of the call above, so a library
    // that already exists passes too.
    if (!fs::is_directory(library, error))
        return Failed(source, Format(Tr("cannot make the folder %s"), library.string().c_str()));

    const fs::path target = ImportedShapePath(source, library);
    const std::string ending = LowerEnding(source);
    if (ending == ".bmp")
        return ImportDrawing(source, target);
    if (ending == ".wpoly")
        return ImportOutline(source, target);
    if (ending == ".wshp")
        return CopyShape(source, target);
    return Failed(source, Tr("not a drawing (.bmp), an outline (.wpoly) or a shape (.wshp)"));
}
