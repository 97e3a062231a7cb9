// Cleans a picture without transparency that holds dark marks on a light
// ground (a clean drawing, a scan, a phone photo of a drawing on paper) into
// the field of the region it stands for.
//
// The paper's uneven light is evened out (PaperLight.h); ink is whatever is
// clearly darker than the paper around it, in any dark colour or pencil
// grey. The drawing is then looked at on the working grid (WorkingGrid.h):
// specks too small to be a stroke are dropped, gaps up to 3 samples are
// closed, pinholes in a dark region filled. A closed line stands for the
// region inside it, up to the middle of its stroke (StrokeMiddle.h); lines
// and dark marks nested inside it make holes. A dark region stands for
// itself, with its holes. A small red dot marks the centre and is not ink.
#pragma once

#include "FoundRegion.h"
#include "Grid.h"
#include "PictureSampler.h"
#include "WorkingGrid.h"

#include <optional>
#include <string>
#include <vector>

struct TScanCleaning {
    TStatus status;  // a refusal, with what to do in `message`
    TField inside;   // the working grid: the region is where it is 0.5 or more
    TPlacement placement;  // working grid sample to picture point
    std::optional<TOutlinePoint> dot;  // the red dot's middle, in picture pixels
    std::vector<std::string> notes;
    std::vector<TLeftOutPiece> leftOut;  // marks that are not part of any piece
    bool lineDrawing = false;  // the main mark is a closed line, not a dark region
};

TScanCleaning CleanScan(const TPixels32View& picture);
