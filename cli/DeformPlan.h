// The outputs of one `plivet deform` run, settled before any picture is
// read: one task per picture and shape, each with its output and type.
// Every mistake is found here, so a run that starts does not stop half way
// for a reason known at the start: an output no type can be chosen for, two
// outputs of one name, an output that would replace a picture of the run
// (its own one only with --in-place), standard input read twice.
#pragma once

#include "Console.h"
#include "DeformOptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TDeformTask {
    std::string input;
    size_t shape = 0;        // index into the run's shapes
    std::string output;
    int32_t type = kPictureUnknown;  // unknown only for "-" without --format: the input's type then
    bool makeFolder = false;  // the output's folder is made when missing (-o folders and patterns)
};

// `shapeNames`: the name of each shape of the run, for {shape}. Empty when
// the tasks are made; otherwise the exit status, the mistake told.
std::optional<int> PlanDeformTasks(const TDeformOptions& options, const std::vector<std::string>& shapeNames,
                                   TConsole& console, std::vector<TDeformTask>& tasks);
