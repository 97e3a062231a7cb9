// Where `plivet deform` writes each picture it makes. The output given with
// -o is (OUT, the second operand, is always a file name)
//   - a folder: one that exists, or any name ending in '/': each output is
//     FOLDER/{stem}.{ext}, or FOLDER/{stem}-{shape}.{ext} with several shapes;
//   - a pattern: a name holding fields in braces, filled for each picture
//     and shape:
//       {stem}   the picture's file name without folder and last ending
//                ("photo" for "trip/photo.jpg"; "stdin" for standard input)
//       {ext}    the ending of the output's type: the --format given, else
//                the picture's own ending when that type can be written,
//                else png
//       {shape}  the shape's name
//   - otherwise a file name, or "-" for standard output, for one output.
#pragma once

#include <cstdint>
#include <string>

bool IsPattern(const std::string& output);
bool IsFolder(const std::string& output);

// The pattern a folder stands for.
std::string FolderPattern(const std::string& folder, bool severalShapes);

struct TOutputFields {
    std::string stem;
    std::string ext;
    std::string shape;
};

// `format` is the type --format gives, kPictureUnknown when none.
TOutputFields OutputFieldsFor(const std::string& input, const std::string& shape, int32_t format);

// The pattern with its fields filled. False, with the first unknown field
// ("{name}") in `unknown`, when the pattern holds a field it does not know.
bool FillPattern(const std::string& pattern, const TOutputFields& fields, std::string& out, std::string& unknown);
