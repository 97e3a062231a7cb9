// Running the tasks of one `plivet deform` (DeformPlan.h): several pictures
// at a time, each worker warping on its share of the cores, so that a batch
// uses the whole machine whether its pictures are few and large or many and
// small. A picture that fails is told on the console and the others go on.
// The bytes of each output do not depend on how many run at a time.
#pragma once

#include "Console.h"
#include "DeformOptions.h"
#include "DeformPlan.h"

#include "shapefiles/Polyline.h"

#include <vector>

// The exit status: 0 when every task succeeded (or kept its output with
// --no-clobber), else that of the first task that failed, in task order.
int RunDeformTasks(const std::vector<TDeformTask>& tasks, const std::vector<TShapeEntry>& shapes,
                   const TDeformOptions& options, TConsole& console);
