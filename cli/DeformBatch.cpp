#include "DeformBatch.h"

#include "ExitStatus.h"
#include "ProgressLine.h"
#include "Streams.h"
#include "WrittenFormats.h"

#include "engine/DeformEngine.h"
#include "engine/DeformRun.h"
#include "imaging/BackgroundColour.h"
#include "imaging/PictureCodec.h"
#include "imaging/PictureFormats.h"
#include "imaging/PictureType.h"
#include "imaging/Translate.h"
#include "outline/DebugLines.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

namespace {

std::string ReasonOf(const TStatus& status)
{
    return status.detail.empty() ? status.message : status.detail;
}

// What every worker shares: the run's settings and the bytes of standard
// input, read once.
struct TBatchShared {
    const std::vector<TShapeEntry>& shapes;
    const TDeformOptions& options;
    TConsole& console;
    std::vector<uint8_t> standardInput;
    int32_t mapThreads = 0;  // for each engine; 0: the engine's own choice
};

// One worker: a picture document and, for each shape it has used, an engine
// that keeps that shape's spokes for the next picture of the same size.
class TDeformWorker {
public:
    explicit TDeformWorker(TBatchShared& shared) : shared_(shared), engines_(shared.shapes.size()) {}

    // The task's exit status. With `progress`, its steps are shown.
    int Warp(const TDeformTask& task, TProgressLine* progress);

private:
    TDeformEngine& EngineFor(size_t shape);
    TStatus Read(const TDeformTask& task);
    TStatus Write(const TDeformTask& task);
    int32_t OutputType(const TDeformTask& task) const;

    TBatchShared& shared_;
    TPictureDoc doc_;
    std::vector<std::unique_ptr<TDeformEngine>> engines_;
};

void ShowStep(TProgressLine* progress, std::string text)
{
    if (progress)
        progress->Step(std::move(text));
}

int TDeformWorker::Warp(const TDeformTask& task, TProgressLine* progress)
{
    TConsole& console = shared_.console;
    const std::string input = InputLabel(task.input);
    std::error_code error;
    if (shared_.options.noClobber && !IsStream(task.output) && std::filesystem::exists(task.output, error)) {
        console.Note(Format(Tr("%s: kept as it is (--no-clobber)"), task.output.c_str()));
        return kExitOk;
    }
    ShowStep(progress, Format(Tr("%s: reading"), input.c_str()));
    if (const TStatus read = Read(task); !read)
        return console.FailOn(ReadFailureStatus(read), input, ReasonOf(read));
    if (!doc_.AllocResult(doc_.width, doc_.height))
        return console.FailOn(kExitFailed, input, Tr("not enough memory for the result"));

    TDeformEngine& engine = EngineFor(task.shape);
    TDeformProgress mapping;
    engine.progress = &mapping;
    if (progress) {
        progress->Show([&mapping, input, percent = Format(Tr("%s: mapping"), input.c_str()),
                        preparing = Format(Tr("%s: preparing the shape"), input.c_str())] {
            const int64_t total = mapping.raysTotal.load(std::memory_order_relaxed);
            if (total <= 0)
                return preparing;
            return Format(Tr("%s %d%%"), percent.c_str(),
                          int(mapping.raysDone.load(std::memory_order_relaxed) * 100 / total));
        });
    }
    const TDeformRunResult run =
        RunDeformation(engine, engine.fullSet, doc_.width, doc_.height, doc_.source.data(), doc_.result.data());
    engine.progress = nullptr;
    DebugLine("GenerateAssistPolyline_Dis time = " + std::to_string(run.generateMs) + ".");
    if (!run.mapped)
        return console.FailOn(kExitRefused, shared_.shapes[task.shape].path.string(), ReasonOf(run.status));
    DebugLine("MapAllPixels time = " + std::to_string(run.mapMs) + " ms.");

    ShowStep(progress, Format(Tr("%s: writing %s"), input.c_str(), OutputLabel(task.output).c_str()));
    if (const TStatus written = Write(task); !written)
        return console.FailOn(WriteFailureStatus(written), OutputLabel(task.output), ReasonOf(written));
    return kExitOk;
}

TDeformEngine& TDeformWorker::EngineFor(size_t shape)
{
    std::unique_ptr<TDeformEngine>& engine = engines_[shape];
    if (engine)
        return *engine;
    const TDeformOptions& options = shared_.options;
    engine = std::make_unique<TDeformEngine>();
    engine->shapes.push_back(shared_.shapes[shape]);
    // Read and checked once before the run (CheckShapesLoad): this cannot fail.
    engine->SelectShape(0);
    engine->angle = options.angle;
    engine->horizontal = options.horizontal;
    if (options.background)
        engine->backgroundColour = *options.background;
    engine->mapPath = options.reference ? TMapPath::Reference : TMapPath::Parallel;
    engine->mapThreads = shared_.mapThreads;
    return *engine;
}

TStatus TDeformWorker::Read(const TDeformTask& task)
{
    if (IsStream(task.input))
        return doc_.LoadBytes(shared_.standardInput);
    return doc_.LoadFile(task.input);
}

TStatus TDeformWorker::Write(const TDeformTask& task)
{
    if (task.makeFolder) {
        const std::filesystem::path folder = std::filesystem::path(task.output).parent_path();
        // Another job may make the same folder at the same moment: what
        // counts is that it is there afterwards.
        std::error_code error;
        if (!folder.empty() && !std::filesystem::create_directories(folder, error) &&
            !std::filesystem::is_directory(folder))
            return TStatus::Failure(TFault::kSystem, Format(Tr("cannot make the folder %s: %s"),
                                                            folder.c_str(), error.message().c_str()));
    }
    doc_.bmpOption = shared_.options.bmpOption;
    const int32_t type = OutputType(task);
    // A file named for its type is written as it is encoded (a large BMP never whole in memory).
    if (!IsStream(task.output) && WrittenTypeOfName(task.output) == type)
        return doc_.Save(task.output, shared_.options.save);
    std::vector<uint8_t> bytes;
    if (const TStatus encoded = doc_.EncodeAs(type, shared_.options.save, bytes); !encoded)
        return encoded;
    return WriteOutput(task.output, bytes);
}

// Standard output without --format takes the picture's own type where it is written, else PNG.
int32_t TDeformWorker::OutputType(const TDeformTask& task) const
{
    if (task.type != kPictureUnknown)
        return task.type;
    const std::vector<uint8_t>& in = shared_.standardInput;
    const int32_t own = IsStream(task.input) ? PictureTypeOfContent(in.data(), in.size()) : WrittenTypeOfName(task.input);
    return IsWrittenPictureType(own) ? own : kPicturePng;
}

// Every shape's assist polylines read once, so that a damaged shape file
// stops the run before any picture instead of failing every picture.
int CheckShapesLoad(const std::vector<TShapeEntry>& shapes, TConsole& console)
{
    for (const TShapeEntry& shape : shapes) {
        TDeformEngine probe;
        probe.shapes.push_back(shape);
        if (probe.SelectShape(0) != 1)
            return console.FailOn(ReadFailureStatus(probe.LastLoadStatus()), shape.path.string(),
                                  ReasonOf(probe.LastLoadStatus()));
    }
    return kExitOk;
}

unsigned CoreCount()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

// "12 of 200 pictures done, 1 failed, about 1 min 5 s left"
std::string BatchLine(size_t total, size_t done, size_t failed, std::chrono::steady_clock::time_point start)
{
    std::string line = Format(TrN("%zu of %zu picture done", "%zu of %zu pictures done", total), done, total);
    if (failed > 0)
        line = Format(Tr("%s, %zu failed"), line.c_str(), failed);
    if (done > 0 && done < total) {
        const auto spent = std::chrono::steady_clock::now() - start;
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(spent * double(total - done) / double(done));
        line = Format(Tr("%s, about %s left"), line.c_str(), DurationText(left).c_str());
    }
    return line;
}

// Each task's exit status, in task order. The progress line is gone when
// this returns.
std::vector<int> RunWorkers(const std::vector<TDeformTask>& tasks,
                            const std::vector<std::unique_ptr<TDeformWorker>>& workers, TConsole& console)
{
    std::vector<int> statuses(tasks.size(), kExitOk);
    TProgressLine progress(console);
    const bool oneTask = tasks.size() == 1;
    std::atomic<size_t> next{0}, done{0}, failed{0};
    if (!oneTask) {
        const auto start = std::chrono::steady_clock::now();
        progress.Show([&, start] { return BatchLine(tasks.size(), done.load(), failed.load(), start); });
    }
    const auto work = [&](TDeformWorker& worker) {
        for (size_t i = next++; i < tasks.size(); i = next++) {
            statuses[i] = worker.Warp(tasks[i], oneTask ? &progress : nullptr);
            failed += statuses[i] != kExitOk ? 1 : 0;
            ++done;
        }
    };
    std::vector<std::thread> threads;
    for (size_t i = 1; i < workers.size(); ++i) {
        try {
            threads.emplace_back(work, std::ref(*workers[i]));
        } catch (const std::system_error&) {
            break;  // the workers that did start take the rest
        }
    }
    work(*workers[0]);
    for (std::thread& thread : threads)
        thread.join();
    return statuses;
}

}  // namespace

int RunDeformTasks(const std::vector<TDeformTask>& tasks, const std::vector<TShapeEntry>& shapes,
                   const TDeformOptions& options, TConsole& console)
{
    if (const int status = CheckShapesLoad(shapes, console); status != kExitOk)
        return status;
    TBatchShared shared{shapes, options, console, {}, 0};
    if (std::any_of(tasks.begin(), tasks.end(), [](const TDeformTask& t) { return IsStream(t.input); })) {
        if (const TStatus read = ReadInput("-", kMaxEncodedFileBytes, shared.standardInput); !read)
            return console.FailOn(ReadFailureStatus(read), InputLabel("-"), read.detail);
    }
    const size_t workerCount = std::min<size_t>(options.jobs == 0 ? CoreCount() : options.jobs, tasks.size());
    // Each worker maps on its share of the cores; one alone lets the engine take them all.
    shared.mapThreads = workerCount > 1 ? int32_t(std::max<size_t>(1, CoreCount() / workerCount)) : 0;

    // All documents are made before the background is set: making one resets it.
    std::vector<std::unique_ptr<TDeformWorker>> workers;
    for (size_t i = 0; i < workerCount; ++i)
        workers.push_back(std::make_unique<TDeformWorker>(shared));
    if (options.background)
        SetBackgroundColour(*options.background);

    const std::vector<int> statuses = RunWorkers(tasks, workers, console);
    const auto firstFailed = std::find_if(statuses.begin(), statuses.end(), [](int s) { return s != kExitOk; });
    if (firstFailed == statuses.end())
        return kExitOk;
    if (tasks.size() > 1) {
        const size_t failed = size_t(std::count_if(statuses.begin(), statuses.end(), [](int s) { return s != kExitOk; }));
        console.Fail(*firstFailed, Format(TrN("%zu of %zu picture failed", "%zu of %zu pictures failed", tasks.size()),
                                          failed, tasks.size()));
    }
    return *firstFailed;
}
