#include "BatchRun.h"

#include "BatchMessages.h"
#include "ColourRule.h"
#include "FindCentre.h"
#include "FindCurve.h"
#include "WpolyWriter.h"

#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The services of one run with their defaults filled in, and the generator
// shared by every drawing of the run.
class TBatchRun {
public:
    explicit TBatchRun(const TBatchEnvironment& environment)
        : environment_(environment), random_(environment.seeds ? environment.seeds : TickCountSeeds())
    {
    }

    void Show(TMessageBox box, std::string text) const
    {
        if (environment_.show)
            environment_.show(TBatchMessage{std::move(text), box});
    }

    // False after showing why the drawing stops the run.
    bool Process(const fs::path& drawing, TOutlineDoc& doc);

private:
    bool Load(const fs::path& drawing, TOutlineDoc& doc);
    bool TraceCurve(TOutlineDoc& doc, const TPixels32View& pixels);
    bool Write(const fs::path& drawing, const TOutlineDoc& doc);

    void Sleep(std::chrono::milliseconds wait) const
    {
        if (environment_.sleep)
            environment_.sleep(wait);
        else
            std::this_thread::sleep_for(wait);
    }

    const TBatchEnvironment& environment_;
    TTraceRandom random_;
};

bool TBatchRun::Process(const fs::path& drawing, TOutlineDoc& doc)
{
    const std::string path = drawing.string();
    if (!Load(drawing, doc))
        return false;
    const TPixels32View pixels = doc.layers.back()->drawing.pixels.view();
    if (!CheckColours(pixels)) {
        Show(TMessageBox::Prompt, FillMessage(kBadColoursPattern, path));
        return false;
    }
    if (!TraceCurve(doc, pixels)) {
        Show(TMessageBox::Prompt, FillMessage(kBadCurvePattern, path));
        return false;
    }
    TCentreError error = TCentreError::None;
    if (!FindCentre(doc, pixels, random_, error)) {
        Show(TMessageBox::Prompt,
             FillMessage(error == TCentreError::NotInside ? kCentreOutsidePattern : kNoCentrePattern, path));
        return false;
    }
    return Write(drawing, doc);
}

bool TBatchRun::Load(const fs::path& drawing, TOutlineDoc& doc)
{
    doc.RemoveAllLayers();
    auto layer = std::make_unique<TLayer>();
    layer->name = "Back";
    const TStatus loaded = layer->drawing.LoadDrawing(drawing);
    if (!loaded) {
        // The loader keeps quiet about files it cannot open; the run still says which one stopped it.
        Show(TMessageBox::Standard, loaded.message.empty()
                                        ? FillMessage(kUnreadableDrawingPattern, drawing.string(), loaded.detail)
                                        : loaded.message);
        return false;
    }
    doc.AppendLayer(std::move(layer));
    return true;
}

// Each attempt draws a new start column, so an unlucky start is retried.
bool TBatchRun::TraceCurve(TOutlineDoc& doc, const TPixels32View& pixels)
{
    for (int attempt = 0; attempt < kCurveAttempts; ++attempt) {
        if (FindCurve(doc, pixels, random_))
            return true;
        Sleep(kCurveRetryWait);
    }
    return false;
}

bool TBatchRun::Write(const fs::path& drawing, const TOutlineDoc& doc)
{
    const std::optional<fs::path> wpoly = WpolyPathFor(drawing);
    if (!wpoly) {
        Show(TMessageBox::Prompt, FillMessage(kWriteFailedPattern, drawing.string(), "no output name can be made"));
        return false;
    }
    std::vector<TWpolyPoint> vertices;
    vertices.reserve(doc.edges.size());
    for (const TOutlineEdge& edge : doc.edges)
        vertices.push_back({edge.start.x, edge.start.y});
    const TStatus written = WriteWpoly(*wpoly, {doc.centre.x, doc.centre.y}, vertices);
    if (!written) {
        Show(TMessageBox::Prompt, FillMessage(kWriteFailedPattern, wpoly->string(), written.detail));
        return false;
    }
    if (environment_.afterWrite) {
        std::string reason;
        if (!environment_.afterWrite(TTracedDrawing{drawing, *wpoly, doc}, reason)) {
            Show(TMessageBox::Prompt, FillMessage(kDrawingStepFailedPattern, drawing.string(), reason));
            return false;
        }
    }
    return true;
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

}  // namespace

std::optional<fs::path> WpolyPathFor(const fs::path& drawing)
{
    // Only the name is lowered: on a case-sensitive file system lowering the
    // folders would point somewhere else.
    if (drawing.native().size() <= 5)
        return std::nullopt;
    std::string name = drawing.filename().string();
    for (char& c : name)
        c = AsciiLower(c);
    if (name.ends_with("bmp"))
        name.resize(name.size() - 3);
    return drawing.parent_path() / (name + "wpoly");
}

bool GenerateWpolyFiles(const fs::path& resourceDir, TOutlineDoc& doc, TDirScanner& scanner,
                        const TBatchEnvironment& environment)
{
    TBatchRun run(environment);
    std::error_code error;
    if (resourceDir.empty() || !fs::exists(resourceDir, error)) {
        run.Show(TMessageBox::Standard, std::string(kNoResourceDirMessage));
        return false;
    }
    fs::path root = fs::absolute(resourceDir, error);
    if (error)
        root = resourceDir;

    scanner.Scan({"bmp"}, TDirScanner::kDefaultFlags, root);
    std::vector<fs::path> drawings;
    for (const TDirNode* node : scanner.files())
        drawings.push_back(node->path);
    if (drawings.empty()) {
        run.Show(TMessageBox::Standard, std::string(kNoDrawingsMessage));
        return false;
    }
    for (const fs::path& drawing : drawings) {
        if (!run.Process(drawing, doc))
            return false;
    }
    run.Show(TMessageBox::Standard, FinalCountMessage(drawings.size()));
    return true;
}
