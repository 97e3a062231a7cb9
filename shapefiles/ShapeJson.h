// The JSON form of a shape that `plivet info --json` prints and `plivet pack`
// reads: {"centre":[x,y],"outline":[[x,y],...],"assist":[[[x,y],...],...]},
// with "holes":[[[x,y],...],...] after them for a shape that has holes.
//
// The text is untrusted: anything that is not of this form is refused with a
// one-line reason (fault kBadContent) and `content` is then not to be used.
#pragma once

#include <string_view>

#include "ShapeWriter.h"
#include "imaging/Status.h"

TStatus ShapeContentFromJson(std::string_view text, TShapeContent& content);
