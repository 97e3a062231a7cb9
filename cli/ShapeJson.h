// The JSON form of a shape that `plivet info --json` prints and `plivet pack`
// reads: {"centre":[x,y],"outline":[[x,y],...],"assist":[[[x,y],...],...]}.
//
// The text is untrusted: anything that is not of this form is refused with a
// one-line reason and `content` is then not to be used. Nothing throws.
#pragma once

#include <string>
#include <string_view>

#include "ShapeWriter.h"

bool ShapeContentFromJson(std::string_view text, TShapeContent& content, std::string& reason);
