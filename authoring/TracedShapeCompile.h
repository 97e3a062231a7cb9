// Compiling each traced outline into a shape during a batch trace run, for
// `plivet trace --wshp` and the outline window alike.
#pragma once

#include "outline/BatchRun.h"
#include "ShapeCompiler.h"

#include <filesystem>
#include <string>
#include <vector>

// The shape beside a .wpoly: the same name with the extension "wshp".
std::filesystem::path WshpPathFor(const std::filesystem::path& wpoly);

// A batch run's afterWrite hook: compiles the .wpoly just written into the
// .wshp beside it. Fails with the compiler's reason when the outline makes
// no shape that passes the hard checks (the run then stops naming the
// drawing). What was changed to make the shape (masked notch tips), in the
// user's words, is added to `notes` when given.
TStatus CompileTracedOutline(const TTracedDrawing& traced, std::vector<std::string>* notes = nullptr);

// The same with options, for callers that tune the compiler.
TStatus CompileTracedOutline(const TTracedDrawing& traced, const TCompileOptions& options,
                             std::vector<std::string>* notes = nullptr);
