/*
 * Turns the .bmp drawings of a folder into .wpoly outline files, one after another, and stops at
 * the first that fails. GenerateWpolyFiles finds the drawings and makes sure no two share an
 * output name; then Process loads each one, checks its colours and shape, traces the curve, finds
 * the centre and writes the file. The steps depend on this order, because each uses what the one
 * before put into the document or worked out. The caller's document is reused, so it ends up
 * holding the last drawing handled.
 */
#include "BatchRun.h"

#include "BatchMessages.h"
#include "ColourRule.h"
#include "CurveShape.h"
#include "CurveTracer.h"
#include "DarknessMap.h"
#include "DrawingLoadReason.h"
#include "FindCentre.h"
#include "shapefiles/WpolyWriter.h"

#include <map>
#include <memory>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The services of one run with their defaults filled in, and the generator
// shared by every drawing of the run.
class TBatchRun {
public:
    // Without seeds from the environment the run uses TickCountSeeds. The environment is kept by
    // reference and must outlive the run.
    explicit TBatchRun(const TBatchEnvironment& environment)
        : environment_(environment), random_(environment.seeds ? environment.seeds : TickCountSeeds())
    {
    }

    // Without a show callback the text is dropped, and the return value alone tells the caller of
    // a failure.
    void Show(TMessageBox box, std::string text) const
    {
        if (environment_.show)
            environment_.show(TBatchMessage{std::move(text), box});
    }

    // False after showing why the drawing stops the run.
    bool Process(const fs::path& drawing, TOutlineDoc& doc);

    size_t shapesWritten() const { return shapes_; }

private:
    bool Load(const fs::path& drawing, TOutlineDoc& doc);
    bool CheckShape(const std::string& path, const TCurveShape& shape);
    bool Write(const fs::path& drawing, const TOutlineDoc& doc);

    const TBatchEnvironment& environment_;
    TTraceRandom random_;
    size_t shapes_ = 0;
};

bool TBatchRun::Process(const fs::path& drawing, TOutlineDoc& doc)
{
    const std::string path = drawing.string();
    if (!Load(drawing, doc))
        return false;
    // Load has emptied the document and added one layer, so the last layer is this drawing. This
    // holds only after Load has returned true.
    const TPixels32View pixels = doc.layers.back()->drawing.pixels.view();
    if (!CheckColours(pixels)) {
        Show(TMessageBox::Prompt, FillMessage(kBadColoursPattern, path));
        return false;
    }
    // The map is built once and serves both the shape check and the tracer.
    const TDarknessMap map(pixels);
    const TCurveShape shape = CheckCurveShape(map, pixels);
    if (!CheckShape(path, shape))
        return false;
    if (!TraceDrawingCurve(doc, map, shape, random_)) {
        Show(TMessageBox::Prompt, FillMessage(kBadCurvePattern, path));
        return false;
    }
    TCentreError error = TCentreError::None;
    if (!FindCentre(doc, pixels, random_, error)) {
        // Only NotInside has its own text; any other failure is reported as a missing dot.
        Show(TMessageBox::Prompt,
             FillMessage(error == TCentreError::NotInside ? kCentreOutsidePattern : kNoCentrePattern, path));
        return false;
    }
    return Write(drawing, doc);
}

bool TBatchRun::Load(const fs::path& drawing, TOutlineDoc& doc)
{
    // Clears the layers of the previous drawing first. The new layer is added only once it has
    // loaded, so a failed load leaves the document without layers.
    doc.RemoveAllLayers();
    auto layer = std::make_unique<TLayer>();
    layer->name = "Back";
    const TStatus loaded = layer->drawing.LoadDrawing(drawing);
    if (!loaded) {
        // The loader keeps quiet about files it cannot open; the run still says which one stopped it.
        if (loaded.message.empty()) {
            Show(TMessageBox::Standard, FillMessage(kUnreadableDrawingPattern, drawing.string(), loaded.detail));
        } else {
            Show(TMessageBox::Standard, FillMessage(kDrawingLoadPattern, drawing.string(), DrawingLoadReason(drawing)));
        }
        return false;
    }
    doc.AppendLayer(std::move(layer));
    return true;
}

// The switch has no default, so a compiler can warn when a new fault has no case here. None falls
// through to the empty text, but CheckShape returns before asking for it.
const char* ShapeFaultPattern(TCurveFault fault)
{
    switch (fault) {
    case TCurveFault::None: break;
    case TCurveFault::NoCurve: return kNoCurvePattern;
    case TCurveFault::GroundNotWhite: return kGroundNotWhitePattern;
    case TCurveFault::SeveralCurves: return kSeveralCurvesPattern;
    case TCurveFault::DotTouchesCurve: return kDotTouchesCurvePattern;
    case TCurveFault::CutByEdge: return kCutByEdgePattern;
    case TCurveFault::NotClosed: return kNotClosedPattern;
    case TCurveFault::SeveralAreas: return kSeveralAreasPattern;
    }
    return "";
}

bool TBatchRun::CheckShape(const std::string& path, const TCurveShape& shape)
{
    if (shape.fault == TCurveFault::None)
        return true;
    // The position is passed for each fault; patterns with a single %s, such as the one for an
    // open curve, simply do not print it.
    Show(TMessageBox::Prompt, FillMessage(ShapeFaultPattern(shape.fault), path,
                                          PositionText(shape.position.x, shape.position.y)));
    return false;
}

bool TBatchRun::Write(const fs::path& drawing, const TOutlineDoc& doc)
{
    const std::optional<fs::path> wpoly = WpolyPathFor(drawing);
    if (!wpoly) {
        Show(TMessageBox::Prompt, FillMessage(kWriteFailedPattern, drawing.string(), Tr("no output name can be made")));
        return false;
    }
    std::vector<TWpolyPoint> vertices;
    vertices.reserve(doc.edges.size());
    // Each edge gives only its start, so n edges make n vertices, in the order of the edges.
    for (const TOutlineEdge& edge : doc.edges)
        vertices.push_back({edge.start.x, edge.start.y});
    const TStatus written = WriteWpoly(*wpoly, {doc.centre.x, doc.centre.y}, vertices);
    if (!written) {
        Show(TMessageBox::Prompt, FillMessage(kWriteFailedPattern, wpoly->string(), written.detail));
        return false;
    }
    // The hook runs once the outline file is on disk. If it fails the run stops, but that file
    // stays.
    if (environment_.afterWrite) {
        const TStatus after = environment_.afterWrite(TTracedDrawing{drawing, *wpoly, doc});
        if (!after) {
            Show(TMessageBox::Prompt,
                 FillMessage(environment_.makesShapes ? kShapeFailedPattern : kDrawingStepFailedPattern,
                             drawing.string(), after.detail));
            return false;
        }
        // Counted only after the hook has succeeded, so the final message reports no shape that
        // failed.
        if (environment_.makesShapes)
            ++shapes_;
    }
    return true;
}

// Works on ASCII letters alone and ignores the locale. The bytes of other UTF-8 characters pass
// unchanged, so names differing only in the case of such a letter stay different.
char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Heart.BMP and heart.bmp in one folder would write one heart.wpoly, the
// second silently replacing the first.
bool OutputsApart(const std::vector<fs::path>& drawings, const TBatchRun& run)
{
    std::map<fs::path, const fs::path*> writers;
    for (const fs::path& drawing : drawings) {
        const std::optional<fs::path> wpoly = WpolyPathFor(drawing);
        // A drawing without an output name cannot collide; Write reports it when its turn comes.
        if (!wpoly)
            continue;
        // emplace leaves an existing entry alone, so on a collision it still points to the first
        // drawing, and the message can name both.
        const auto [it, added] = writers.emplace(*wpoly, &drawing);
        if (!added) {
            run.Show(TMessageBox::Prompt, NameCollisionMessage(it->second->string(), drawing.string(), wpoly->string()));
            return false;
        }
    }
    return true;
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
    // The dot stays in the name: Heart.BMP becomes heart.bmp, then "heart.", then heart.wpoly.
    if (name.ends_with("bmp"))
        name.resize(name.size() - 3);
    return drawing.parent_path() / (name + "wpoly");
}

bool GenerateWpolyFiles(const fs::path& resourceDir, TOutlineDoc& doc, TDirScanner& scanner,
                        const TBatchEnvironment& environment)
{
    TBatchRun run(environment);
    std::error_code error;
    // With an error code, exists returns false instead of throwing, so a folder that cannot be
    // examined is treated like a missing one.
    if (resourceDir.empty() || !fs::exists(resourceDir, error)) {
        run.Show(TMessageBox::Standard, Tr(kNoResourceDirMessage));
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
        run.Show(TMessageBox::Standard, Tr(kNoDrawingsMessage));
        return false;
    }
    // Done before the first drawing is processed, so a collision stops the run with nothing
    // written.
    if (!OutputsApart(drawings, run))
        return false;
    // Outline files written before a failure are kept, and the final count is not shown.
    for (const fs::path& drawing : drawings) {
        if (!run.Process(drawing, doc))
            return false;
    }
    // The shape count is passed only when the run makes shapes. Zero shapes is therefore still
    // reported as a count, while no value selects the wording without shapes.
    run.Show(TMessageBox::Standard,
             FinalCountMessage(drawings.size(),
                               environment.makesShapes ? std::optional(run.shapesWritten()) : std::nullopt));
    return true;
}
