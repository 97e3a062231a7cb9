// `plivet deform`: warps a picture into a shape of the library, exactly as
// the studio's Apply does, and saves it.
#pragma once

int RunDeform(int argc, char** argv);
