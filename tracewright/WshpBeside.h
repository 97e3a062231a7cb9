// The shape beside a traced outline: the .wpoly that the batch run has just
// written is compiled into a .wshp of the same name in the same folder
// (heart.wpoly gives heart.wshp). Used as the run's after-write hook when the
// window's "also make .wshp shapes" box is checked.
#pragma once

#include "BatchRun.h"

#include <filesystem>
#include <string>

std::filesystem::path WshpPathFor(const std::filesystem::path& wpoly);

// False with a one-line reason when the compiler refuses the outline or the
// file cannot be written; no partial .wshp is left behind.
bool CompileWshpBeside(const TTracedDrawing& traced, std::string& reason);
