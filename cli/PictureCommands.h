// `plivet deform` and `plivet shapes`: warping a picture into a shape of the
// library, exactly as the studio's Apply does, and listing the library.
#pragma once

int RunDeform(int argc, char** argv);
int RunShapes(int argc, char** argv);
